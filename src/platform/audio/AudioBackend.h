#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassFilter.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

using VoiceId = std::uint64_t; // 0 is "no voice"

// One clip being heard.
struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float time = 0;   // seconds into the clip, wrapped for loops
    int channel = -1; // the backend's own slot, if it has one
};

// Where sound goes. The base keeps the book of voices (what plays, since when, how loud) so
// every backend answers "is it playing" and "how far is it" the same way; a backend adds only
// starting, stopping and hearing. All calls come from the frame thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a clip; returns 0 when it cannot be played (empty clip, no free channel).
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void Stop(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const { return voices_.count(id) != 0; }
    // Seconds into the clip; 0 for a voice that is not playing.
    float Time(VoiceId id) const;
    const Voice* Find(VoiceId id) const;
    std::vector<const Voice*> PlayingVoices() const;

    // The global gain over everything heard, 0..1.
    void SetListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    // The cutoff of the low-pass on the mixed output, in Hz.
    void SetLowPassCutoff(float hz);
    float lowPassCutoff() const { return lowPassCutoff_; }

    // Once per frame with the real (unscaled) frame time: advances clocks, retires ended voices.
    void Update(float realDeltaTime);

    virtual const char* name() const = 0;

protected:
    // Make the voice heard; false if it cannot be (then it is not kept).
    virtual bool StartVoice(Voice& voice) = 0;
    virtual void StopVoice(Voice& voice) = 0;
    virtual void ApplyVolume(Voice& voice) = 0;
    // Whether the backend finished the voice on its own; the base ends voices by the clock when
    // this is not known.
    virtual bool HasEnded(const Voice& voice) const { return false; }
    virtual void ApplyListenerVolume(float volume) {}
    virtual void ApplyLowPassCutoff(float hz) {}

private:
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1;
    float lowPassCutoff_ = 22000;
};

// Sends nothing to a device but keeps the whole book, so headless runs and tests can ask what
// plays, and can listen to it: Listen mixes what the next frames would sound like.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    // The mixed output over the next `frames` frames (44.1 kHz stereo), filter and gain applied.
    // Voices' clocks do not move; the filter keeps its history between calls.
    PcmBuffer Listen(std::size_t frames);

protected:
    bool StartVoice(Voice&) override { return true; }
    void StopVoice(Voice&) override {}
    void ApplyVolume(Voice&) override {}
    void ApplyLowPassCutoff(float hz) override { filter_.SetCutoff(hz); }

private:
    LowPassFilter filter_;
};

} // namespace engine
