#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/LowPassFilter.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct MixerLibrary;

// Sound through SDL2_mixer. Decoded clips play on mixer channels (a pitched copy is made once
// and cached); one long clip at a time streams as the mixer's music. The listener volume and the
// low-pass filter act on the fully mixed stream, music included.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null, with `error` set, when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl-mixer"; }

protected:
    bool StartVoice(Voice& voice) override;
    void StopVoice(Voice& voice) override;
    void ApplyVolume(Voice& voice) override;
    bool HasEnded(const Voice& voice) const override;
    void ApplyListenerVolume(float volume) override;
    void ApplyLowPassCutoff(float hz) override;

private:
    static constexpr int kMusicChannel = -2;
    static constexpr std::size_t kMaxCachedChunks = 64;

    using ChunkKey = std::pair<const AudioClip*, int>; // clip and pitch in hundredths
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip; // keeps the samples alive
        PcmBuffer pitched;                     // empty at pitch 1: the clip's own samples play
        Mix_Chunk* chunk = nullptr;
    };

    // What the mixer thread reads: set from the frame thread, read once per mixed buffer.
    struct PostMix {
        std::atomic<float> gain{1.0f};
        std::atomic<float> cutoff{22000.0f};
        LowPassFilter filter{44100, 22000.0f};
    };

    explicit SdlAudioBackend(std::unique_ptr<const MixerLibrary> mix);
    bool StartStream(Voice& voice);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    void EvictUnusedChunks();
    static void MixPostProcess(void* self, unsigned char* stream, int len);

    std::unique_ptr<const MixerLibrary> mix_;
    std::map<ChunkKey, CachedChunk> chunks_;
    std::vector<VoiceId> channelOwner_ = std::vector<VoiceId>(kChannels, 0);
    std::map<VoiceId, ChunkKey> voiceChunk_;
    VoiceId musicVoice_ = 0;
    _Mix_Music* music_ = nullptr;
    std::unique_ptr<PostMix> postMix_ = std::make_unique<PostMix>();
};

} // namespace engine
