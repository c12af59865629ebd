#pragma once

#include "platform/Math.h"
#include "platform/Subsystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioLowPassFilter;
class AudioSource;
class Engine;

// The engine's sound: the backend everything plays through, clips by resource path, the
// listener's volume and the low-pass filter over the mixed output. Headless engines hear
// nothing (the null backend) but keep the full book of what plays.
class Audio final : public Subsystem {
public:
    static constexpr float kOpenCutoff = 22000.0f;
    static constexpr std::size_t kHistoryLength = 256;

    explicit Audio(Engine& engine);
    ~Audio() override;

    // Swaps the backend (the program installs SDL_mixer when it has a window); what played on
    // the old one stops, the listener volume and the cutoff carry over.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // A clip by resource path without extension ("Audio/Sfx/Jump"), WAV or OGG, loaded once.
    // Null, with an error logged, when there is none or it cannot be read.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    // Every clip below a folder, in name order.
    std::vector<std::shared_ptr<AudioClip>> LoadAllClips(std::string_view folder);

    // Plays a clip once where no source is: the sound of a thing that is gone a frame later.
    // The game is a flat slice the listener always faces, so the point does not change the mix.
    VoiceId PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, Vector3 position, float volume = 1.0f);

    float listenerVolume() const { return backend_->listenerVolume(); }
    void SetListenerVolume(float volume) { backend_->SetListenerVolume(volume); }
    // The cutoff heard now: the lowest of the enabled low-pass filters, or open.
    float lowPassCutoff() const { return backend_->lowPassCutoff(); }

    // What started playing lately, oldest first: lets tests assert on sounds without sources.
    struct PlayRecord {
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        std::uint64_t frame = 0;
    };
    const std::deque<PlayRecord>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // Starts a voice and writes it in the history; sources and the point player go through here.
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop);

    // Kept by the components while they are enabled.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioLowPassFilter& filter);
    void Unregister(AudioLowPassFilter& filter);

    // Input: voices that ended since the last frame are retired. Present: source volumes and
    // filter cutoffs set during the frame reach the backend.
    void OnPhase(FramePhase phase) override;

private:
    void SyncSourcesAndFilters();
    // Every clip played once at least goes into the exit summary's "sounds", in the order first
    // heard: what a session let the player hear, whatever the backend.
    void NoteHeard(const std::string& clip);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioLowPassFilter*> filters_;
    std::deque<PlayRecord> history_;
    std::unordered_set<std::string> heard_;
};

// The listener's global volume, as the game reaches it: 0 silences everything, 1 is full.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

} // namespace engine

// Clip fields in scenes and templates are written as their resource path ("Audio/Sfx/Jump");
// they load through the current engine's Audio when the file is read.
namespace nlohmann {
template <> struct adl_serializer<std::shared_ptr<engine::AudioClip>> {
    static void to_json(json& j, const std::shared_ptr<engine::AudioClip>& clip);
    static void from_json(const json& j, std::shared_ptr<engine::AudioClip>& clip);
};
} // namespace nlohmann
