/*
 * Builds clips from sound files or in-memory samples and puts off the costly reading until
 * something asks for it. LoadFile accepts a known signature without reading the header, while any
 * other format is probed at once so that an unreadable one is refused there. Length and streaming
 * go through Probe, and samples are decoded separately on demand. The results are cached in
 * mutable members without locking, so even the const getters must not run on two threads at once.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"
#include "platform/audio/AudioDecoder.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// The signatures of the sound files the game ships: enough to tell a sound from anything else
// without opening a decoder.
bool HasKnownSoundSignature(const std::string& file)
{
    std::array<char, 12> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 12 bytes fails this read and counts as unknown.
    if (!in.read(head.data(), head.size()))
        return false;
    // Bytes 4 to 7 of a RIFF file hold a size, so only the tags on either side are compared.
    const bool wave = std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    const bool ogg = std::memcmp(head.data(), "OggS", 4) == 0;
    return wave || ogg;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string name, std::string* error)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->file_ = file;
    if (HasKnownSoundSignature(file))
        return clip;
    // Some other format the sound-file library may know: its header decides at once.
    auto info = AudioDecoder::Probe(file, error);
    if (!info)
        return nullptr;
    clip->probed_ = true;
    clip->length_ = AudioDecoder::DecodedSeconds(*info);
    clip->streamed_ = info->seconds >= kStreamFromSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmBuffer pcm)
{
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    pcm = ConvertRate(ConvertChannels(pcm, AudioDecoder::kChannels), AudioDecoder::kSampleRate);
    clip->probed_ = true;
    // Taken before the move below, which gives the samples away.
    clip->length_ = pcm.seconds();
    clip->pcm_ = std::move(pcm);
    return clip;
}

void AudioClip::Probe() const
{
    if (probed_)
        return;
    // Set before the read, so a file that fails is logged once and keeps length 0 instead of being
    // reopened on every call.
    probed_ = true;
    std::string error;
    if (auto info = AudioDecoder::Probe(file_, &error)) {
        length_ = AudioDecoder::DecodedSeconds(*info);
        streamed_ = info->seconds >= kStreamFromSeconds;
    } else {
        Log::Error("[AudioClip] cannot read " + file_ + ": " + error);
    }
}

float AudioClip::length() const
{
    Probe();
    return length_;
}

bool AudioClip::streamed() const
{
    Probe();
    return streamed_;
}

const PcmBuffer& AudioClip::pcm() const
{
    if (!pcm_) {
        std::string error;
        pcm_ = AudioDecoder::Decode(file_, &error);
        if (!pcm_) {
            Log::Error("[AudioClip] cannot decode " + file_ + ": " + error);
            // The empty buffer also marks the attempt as made, so later calls neither retry nor
            // log again.
            pcm_ = PcmBuffer{};
        }
    }
    return *pcm_;
}

} // namespace engine
