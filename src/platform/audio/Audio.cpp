/*
 * Routes sound through a replaceable backend and keeps the records that don't depend on it: the
 * recent history and the set of clips heard. Sources and the point player start voices through
 * Start, which records only those the backend accepted. Source volumes and filter cutoffs are
 * gathered once a frame in the Present phase, while voices age in the Input phase. Sources and
 * filters are held as raw pointers, so they must unregister before they are destroyed.
 */
#include "platform/audio/Audio.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"

#include <nlohmann/json.hpp>
#include <algorithm>

namespace engine {

Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>())
{
    backend_->SetLowPassCutoff(kOpenCutoff);
}

Audio::~Audio() { backend_->StopAll(); }

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend)
{
    if (!backend)
        return;
    // Both are read before the old backend is replaced, as it is the only place they are stored.
    const float volume = backend_->listenerVolume();
    const float cutoff = backend_->lowPassCutoff();
    backend_->StopAll();
    backend_ = std::move(backend);
    backend_->SetListenerVolume(volume);
    backend_->SetLowPassCutoff(cutoff);
    Log::Info(std::string("[Audio] backend ") + backend_->name());
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path)
{
    auto& cache = engine_.resources().Cache<AudioClip>();
    const std::string key(path);
    // Failed loads are not cached, so each further request for a bad path looks again and logs
    // again.
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    auto file = engine_.resources().Resolve(path, {".ogg", ".wav"});
    if (!file) {
        Log::Error("[Audio] no sound at \"" + key + "\"");
        return nullptr;
    }
    std::string error;
    auto clip = AudioClip::LoadFile(file->string(), key, &error);
    if (!clip) {
        Log::Error("[Audio] cannot read " + file->string() + ": " + error);
        return nullptr;
    }
    cache[key] = clip;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> Audio::LoadAllClips(std::string_view folder)
{
    std::vector<std::shared_ptr<AudioClip>> out;
    // A file that can't be read is logged by LoadClip and left out, so the result holds no nulls.
    for (const std::string& path : engine_.resources().ListAll(folder, {".ogg", ".wav"}))
        if (auto clip = LoadClip(path))
            out.push_back(std::move(clip));
    return out;
}

VoiceId Audio::Start(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop)
{
    if (!clip)
        return 0;
    const VoiceId id = backend_->Play(clip, volume, pitch, loop);
    // An id of 0 means nothing started, so neither the history nor the summary mentions it.
    if (id != 0) {
        // Records the volume as asked for; the backend clamps its own copy, so a request of 1.5 is
        // listed as 1.5 but plays at 1.
        history_.push_back({clip->name(), volume, pitch, loop, engine_.time().frameCount()});
        if (history_.size() > kHistoryLength)
            history_.pop_front();
        NoteHeard(clip->name());
    }
    return id;
}

void Audio::NoteHeard(const std::string& clip)
{
    // The set is separate from the history, so clearing or trimming that never lists a clip twice
    // in the summary.
    if (!heard_.insert(clip).second)
        return;
    auto& summary = engine_.summary();
    if (!summary.contains("sounds"))
        summary["sounds"] = nlohmann::ordered_json::array();
    summary["sounds"].push_back(clip);
}

VoiceId Audio::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, Vector3 position, float volume)
{
    return Start(clip, volume, 1.0f, false);
}

void Audio::Register(AudioSource& source)
{
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void Audio::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void Audio::Register(AudioLowPassFilter& filter)
{
    if (std::find(filters_.begin(), filters_.end(), &filter) == filters_.end())
        filters_.push_back(&filter);
    // Applied at once, so the filter is heard without waiting for Present; Unregister does the
    // same to lift it.
    SyncSourcesAndFilters();
}

void Audio::Unregister(AudioLowPassFilter& filter)
{
    std::erase(filters_, &filter);
    SyncSourcesAndFilters();
}

void Audio::SyncSourcesAndFilters()
{
    for (AudioSource* s : sources_)
        s->ApplyVolume();
    // Starting from the open value makes it the upper limit: filters at 5000 and 800 give 800, and
    // no filters give 22000.
    float cutoff = kOpenCutoff;
    for (const AudioLowPassFilter* f : filters_)
        cutoff = std::min(cutoff, f->cutoffFrequency);
    // The backend is called only on a change, as this runs every frame.
    if (cutoff != backend_->lowPassCutoff())
        backend_->SetLowPassCutoff(cutoff);
}

void Audio::OnPhase(FramePhase phase)
{
    // Unscaled time, so voices keep ageing at their real rate when game time is slowed or stopped.
    if (phase == FramePhase::Input)
        backend_->Update(engine_.time().unscaledDeltaTime());
    else if (phase == FramePhase::Present)
        SyncSourcesAndFilters();
}

float AudioListener::volume() { return Engine::Current().Get<Audio>().listenerVolume(); }

void AudioListener::SetVolume(float volume) { Engine::Current().Get<Audio>().SetListenerVolume(volume); }

} // namespace engine

namespace nlohmann {

void adl_serializer<std::shared_ptr<engine::AudioClip>>::to_json(json& j,
                                                                 const std::shared_ptr<engine::AudioClip>& clip)
{
    j = clip ? json(clip->name()) : json(nullptr);
}

void adl_serializer<std::shared_ptr<engine::AudioClip>>::from_json(const json& j,
                                                                   std::shared_ptr<engine::AudioClip>& clip)
{
    // Null and an empty string both mean no clip, and neither reaches LoadClip, which would log an
    // error. Any other value must be a string, or get throws.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        clip.reset();
        return;
    }
    clip = engine::Engine::Current().Get<engine::Audio>().LoadClip(j.get<std::string>());
}

} // namespace nlohmann
