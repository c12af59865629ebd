#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace engine {

class Audio;

// A channel of sound on an object: one clip it plays, loops or stops, plus any number of
// one-shots over it. Volume changes (set directly or by a tween) are heard within the frame;
// pitch takes effect at the next Play. Long clips (music) stream.
class AudioSource : public ComponentOf<AudioSource> {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback rate: 2 is an octave up and twice as fast
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false; // plays the clip whenever the source becomes enabled

    AudioSource() = default;
    // A copy has the settings, not the sounds: stopping it must not stop the original's.
    AudioSource(const AudioSource& other);

    void DescribeFields(Fields& f) override;

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    // Plays a clip once at volume × volumeScale, without touching the source's own clip.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    // Whether the source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;

    // Plays a clip once at a point, with no source: it outlives whatever asked for it.
    static void PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, Vector3 position, float volume = 1.0f);

    // When enabled: joins the audio's book, and plays if playOnAwake. When disabled: stops.
    void OnEnable() override;
    void OnDisable() override;

    // Pushes the current volume and mute to the voices; the audio calls this once a frame.
    void ApplyVolume();

private:
    Audio& audio() const;
    float heardVolume(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }

    struct OneShot {
        VoiceId voice;
        float scale;
    };
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
