#include "services/AudioManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "save/DataManager.h"

void AudioManager::DescribeFields(engine::Fields& f)
{
    f("gameMusicAudioSource", gameMusicAudioSource);
    f("mainMenuMusicAudioSource", mainMenuMusicAudioSource);
    f("timeScaleIndependentSource", timeScaleIndependentSource);
    f("buttonClickSource", buttonClickSource);
    f("voiceoverSource", voiceoverSource);
    f("itemButtonClickSource", itemButtonClickSource);
    f("itemButtonEquipSucceedSFX", itemButtonEquipSucceedSFX);
    f("itemButtonEquipFailSFX", itemButtonEquipFailSFX);
    f("insufficientFundsSFX", insufficientFundsSFX);
    f("rarityRevealSFX", rarityRevealSFX);
}

void AudioManager::Awake()
{
    if (!ClaimInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    // At creation, not at the first frame: a run started as the scene loads (the program's
    // endless mode) asks for the game music before any first frame, and the menu music's fade-in
    // must not come after that request and cancel it.
    lowPassFilter = engine::Handle<engine::AudioLowPassFilter>(GetComponent<engine::AudioLowPassFilter>());
    // The player's mute holds from the first sound: the mute button that also applies it sits on
    // the settings panel, which wakes only when it is first opened.
    if (SaveState& record = DataManager::instance().saveState; record.Data())
        engine::AudioListener::SetVolume(record.IsMuted() ? 0.0f : 1.0f);
    FadeMenuMusicIn();
}

void AudioManager::OnDestroy() { ReleaseInstance(); }

void AudioManager::Update()
{
    auto* music = gameMusicAudioSource.get();
    if (shouldPlayGameMusic && music && !music->isPlaying())
        PlayNextTrack();
}

void AudioManager::SetCurrentMusic(std::vector<Clip> tracks)
{
    playlist.Set(std::move(tracks));
    warnedMusicNotSet = false;
}

// Music fades run on real time: a run ending in slow motion, or a return to the title from the
// pause screen, must not leave a fade frozen half-way.
engine::TweenHandle AudioManager::FadeTo(engine::AudioSource& source, float volume)
{
    return engine::Tweens::Volume(source, volume, FADE_DURATION).SetUpdate(true);
}

// A manager destroyed mid-fade is not called back: the tween ends with its channel, and the
// handle reads empty once the manager is gone.
void AudioManager::FadeOutThen(engine::AudioSource& source, void (AudioManager::*then)())
{
    engine::Tweens::Kill(source);
    engine::Handle<AudioManager> self(this);
    FadeTo(source, 0.0f).OnComplete([self, then] {
        if (auto* manager = self.get())
            (manager->*then)();
    });
}

void AudioManager::PlayGameMusic()
{
    engine::Log::Info("[AudioManager] PlayGameMusic()");
    FadeMenuMusicOut();
}

void AudioManager::FadeMenuMusicIn()
{
    engine::Log::Info("[AudioManager] FadeMenuMusicIn()");
    auto* menu = mainMenuMusicAudioSource.get();
    if (!menu)
        return;
    engine::Tweens::Kill(*menu);
    menu->volume = 0.0f;
    menu->Play();
    FadeTo(*menu, MUSIC_VOLUME);
}

void AudioManager::FadeMenuMusicOut()
{
    engine::Log::Info("[AudioManager] FadeMenuMusicOut()");
    auto* menu = mainMenuMusicAudioSource.get();
    if (!menu) {
        shouldPlayGameMusic = true;
        return;
    }
    FadeOutThen(*menu, &AudioManager::OnMainMenuMusicStopped);
}

void AudioManager::OnMainMenuMusicStopped()
{
    engine::Log::Info("[AudioManager] OnMainMenuMusicStopped()");
    if (auto* menu = mainMenuMusicAudioSource.get()) {
        menu->volume = 0.0f;
        menu->Stop();
    }
    shouldPlayGameMusic = true;
}

void AudioManager::StopGameMusic()
{
    engine::Log::Info("[AudioManager] StopGameMusic()");
    shouldPlayGameMusic = false;
    auto* music = gameMusicAudioSource.get();
    if (!music) {
        FadeMenuMusicIn();
        return;
    }
    FadeOutThen(*music, &AudioManager::OnGameMusicStopped);
}

void AudioManager::OnGameMusicStopped()
{
    engine::Log::Info("[AudioManager] OnGameMusicStopped()");
    if (auto* music = gameMusicAudioSource.get()) {
        music->Stop();
        music->volume = 0.0f;
    }
    FadeMenuMusicIn();
}

void AudioManager::PlayNextTrack()
{
    auto* music = gameMusicAudioSource.get();
    if (!playlist.IsSet()) {
        // Asked every frame while in-run music should play: one warning is enough.
        if (!warnedMusicNotSet) {
            engine::Log::Info("[AudioManager] PlayNextTrack()");
            engine::Log::Warning("Music not set. Can't play next track");
            warnedMusicNotSet = true;
        }
        return;
    }
    engine::Log::Info("[AudioManager] PlayNextTrack()");
    Clip track = playlist.Next();
    if (!music)
        return;
    music->clip = track;
    music->loop = false;
    music->volume = 0.0f;
    music->Play();
    FadeTo(*music, MUSIC_VOLUME);
}

void AudioManager::PlaySound(const Clip& clip)
{
    if (!clip)
        return;
    // The game is a flat slice the listener always faces: a point in front of the camera and
    // the manager's own position sound the same.
    engine::AudioSource::PlayClipAtPoint(clip, transform().position());
}

void AudioManager::PlayRandomSound(const std::vector<Clip>& clips)
{
    if (clips.empty())
        return;
    PlaySound(clips[engine::Random::Range(0, int(clips.size()))]);
}

void AudioManager::PlayTimescaleIndependentSFX(const Clip& sfx)
{
    if (auto* source = timeScaleIndependentSource.get(); source && sfx)
        source->PlayOneShot(sfx);
}

void AudioManager::PlayButtonClick()
{
    if (auto* source = buttonClickSource.get())
        source->Play();
}

void AudioManager::PlayItemButtonClick(bool succeeded)
{
    auto* source = itemButtonClickSource.get();
    const Clip& clip = succeeded ? itemButtonEquipSucceedSFX : itemButtonEquipFailSFX;
    if (!source || !clip)
        return;
    source->clip = clip;
    source->Play();
}

void AudioManager::PlayRaritySFX(CosmeticRarity rarity)
{
    const int index = int(rarity);
    if (index < 0 || index >= int(rarityRevealSFX.size())) {
        engine::Log::Error("[AudioManager] PlayRaritySFX(" + std::to_string(index) + ") has no sound");
        return;
    }
    PlaySound(rarityRevealSFX[index]);
}

void AudioManager::PlayInsufficientFundsSFX() { PlaySound(insufficientFundsSFX); }

void AudioManager::PlayRandomVoiceoverSound(const std::vector<Clip>& voiceoverSounds)
{
    if (voiceoverSounds.empty()) {
        engine::Log::Error("[AudioManager] PlayRandomVoiceoverSound() needs at least one clip");
        return;
    }
    if (auto* source = voiceoverSource.get())
        source->PlayOneShot(voiceoverSounds[engine::Random::Range(0, int(voiceoverSounds.size()))]);
}

void AudioManager::SetVoiceoverPitch(float pitch)
{
    if (auto* source = voiceoverSource.get())
        source->pitch = pitch;
}

void AudioManager::ToggleLowPass(bool lowPassEnabled)
{
    if (auto* filter = lowPassFilter.get())
        filter->cutoffFrequency = lowPassEnabled ? LOW_PASS_CUTOFF_VALUE : NORMAL_CUTOFF_VALUE;
}

// A second dim while one is still recovering restores to the volume before the first, not to
// the dimmed one (which would leave the music dimmed for good).
void AudioManager::DimMusic(float secondsToDimFor)
{
    auto* source = GetComponent<engine::AudioSource>();
    if (!source)
        return;
    if (dimTween.IsActive())
        dimTween.Kill();
    else
        volumeBeforeDim = source->volume;
    source->volume = DIMMED_VOLUME;
    dimTween = engine::Tweens::Volume(*source, volumeBeforeDim, secondsToDimFor).SetUpdate(true);
}
