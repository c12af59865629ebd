/*
 * Does the bookkeeping of voices that backends share: ids, clamped volumes, playback time and
 * removal at the end. The actual sound is left to hooks such as StartVoice, StopVoice and
 * ApplyVolume, called as the records change. Time moves only in Update, so it must be called
 * regularly for voices to end.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioMixdown.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId AudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop)
{
    // Refusing clips without length also protects Update, which takes a remainder by the length.
    if (!clip || clip->length() <= 0)
        return 0;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = pitch;
    v.loop = loop;
    // A voice that fails to start is never stored; its id is used up, not given out again.
    if (!StartVoice(v))
        return 0;
    const VoiceId id = v.id;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioBackend::Stop(VoiceId id)
{
    auto it = voices_.find(id);
    if (it == voices_.end())
        return;
    StopVoice(it->second);
    voices_.erase(it);
}

void AudioBackend::StopAll()
{
    for (auto& [id, v] : voices_)
        StopVoice(v);
    voices_.clear();
}

void AudioBackend::SetVolume(VoiceId id, float volume)
{
    auto it = voices_.find(id);
    if (it == voices_.end())
        return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(it->second);
}

float AudioBackend::Time(VoiceId id) const
{
    const Voice* v = Find(id);
    return v ? v->time : 0.0f;
}

const Voice* AudioBackend::Find(VoiceId id) const
{
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const Voice*> AudioBackend::PlayingVoices() const
{
    std::vector<const Voice*> out;
    out.reserve(voices_.size());
    for (const auto& [id, v] : voices_)
        out.push_back(&v);
    // Ids rise with each Play, so this is the order in which the voices started.
    std::sort(out.begin(), out.end(), [](const Voice* a, const Voice* b) { return a->id < b->id; });
    return out;
}

void AudioBackend::SetListenerVolume(float volume)
{
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyListenerVolume(listenerVolume_);
}

void AudioBackend::SetLowPassCutoff(float hz)
{
    lowPassCutoff_ = hz;
    ApplyLowPassCutoff(hz);
}

void AudioBackend::Update(float realDeltaTime)
{
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const float length = v.clip->length();
        // Pitch scales the rate by its size alone: at pitch 2, a 0.1-second step adds 0.2.
        v.time += realDeltaTime * std::abs(v.pitch);
        bool ended = HasEnded(v);
        // A loop keeps its overshoot: 3.1 in a 3-second clip becomes 0.1. Only HasEnded can finish
        // it here, while a one-shot also ends on reaching its length.
        if (v.loop)
            v.time = std::fmod(v.time, length);
        else if (v.time >= length)
            ended = true;
        if (ended) {
            StopVoice(v);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

PcmBuffer NullAudioBackend::Listen(std::size_t frames)
{
    return Mixdown(PlayingVoices(), frames, listenerVolume(), filter_);
}

} // namespace engine
