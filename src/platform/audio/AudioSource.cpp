/*
 * Plays sounds for one component through the shared backend, holding voice ids rather than the
 * voices. One id stands for the source's own clip and a list holds the one-shots; an id can
 * outlast its voice, so the backend is asked whether it still plays. Enabling registers the source
 * before it may start a sound, and disabling stops its sounds before unregistering.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/audio/Audio.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      mute(other.mute), playOnAwake(other.playOnAwake)
{}

void AudioSource::DescribeFields(Fields& f)
{
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("mute", mute);
    f("playOnAwake", playOnAwake);
}

Audio& AudioSource::audio() const { return engine().Get<Audio>(); }

void AudioSource::Play()
{
    AudioBackend& backend = audio().backend();
    backend.Stop(voice_);
    voice_ = audio().Start(clip, heardVolume(), pitch, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale)
{
    AudioBackend& backend = audio().backend();
    // Ended one-shots are dropped whenever a new one is asked for, so the list does not grow with
    // every sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    // An id of 0 means nothing started, so there is nothing to remember. The scale is stored
    // because ApplyVolume must combine it again with the current volume: volume 0.5 and scale 0.5
    // are heard at 0.25.
    if (const VoiceId v = audio().Start(oneShot, heardVolume(volumeScale), pitch, false))
        oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop()
{
    AudioBackend& backend = audio().backend();
    backend.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_)
        backend.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ != 0 && audio().backend().IsPlaying(voice_); }

float AudioSource::time() const { return isPlaying() ? audio().backend().Time(voice_) : 0.0f; }

void AudioSource::PlayClipAtPoint(const std::shared_ptr<const AudioClip>& clip, Vector3 position, float volume)
{
    // A static call has no component to reach the engine through, so it uses the current one.
    Engine::Current().Get<Audio>().PlayClipAtPoint(clip, position, volume);
}

void AudioSource::OnEnable()
{
    audio().Register(*this);
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
    audio().Unregister(*this);
}

void AudioSource::ApplyVolume()
{
    AudioBackend& backend = audio().backend();
    if (voice_ != 0)
        backend.SetVolume(voice_, heardVolume());
    for (const OneShot& s : oneShots_)
        backend.SetVolume(s.voice, heardVolume(s.scale));
}

} // namespace engine
