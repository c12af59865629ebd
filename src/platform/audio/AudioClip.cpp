#include "platform/audio/AudioClip.h"

#include "platform/Log.h"
#include "platform/audio/AudioDecoder.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name,
                                               std::string* error)
{
    auto info = AudioDecoder::Probe(file, error);
    if (!info)
        return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->file_ = file;
    clip->length_ = AudioDecoder::DecodedSeconds(*info);
    clip->streamed_ = info->seconds >= kStreamFromSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmBuffer pcm)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    pcm = ConvertRate(ConvertChannels(pcm, AudioDecoder::kChannels), AudioDecoder::kSampleRate);
    clip->length_ = pcm.seconds();
    clip->pcm_ = std::move(pcm);
    return clip;
}

const PcmBuffer& AudioClip::pcm() const
{
    if (!pcm_) {
        std::string error;
        pcm_ = AudioDecoder::Decode(file_, &error);
        if (!pcm_) {
            Log::Error("[AudioClip] cannot decode " + file_ + ": " + error);
            pcm_ = PcmBuffer{};
        }
    }
    return *pcm_;
}

} // namespace engine
