#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Singleton.h"
#include "platform/tween/TweenRunner.h"
#include "services/AudioPlaylist.h"
#include "shared/CosmeticEnums.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioLowPassFilter;
class AudioSource;
} // namespace engine

// The one place that plays music and most sound effects: menu music that fades out when a run
// starts, the in-run playlist with a short fade-in per track, one-shots for gameplay and menus,
// a voice-over channel with its own pitch, and the low-pass muffle while aiming in slow motion.
// A component of the main scene; the live one is AudioManager::instance().
class AudioManager : public engine::ComponentOf<AudioManager>, public engine::Singleton<AudioManager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr float MUSIC_VOLUME = 0.8f;
    static constexpr float LOW_PASS_CUTOFF_VALUE = 1500.0f;
    static constexpr float NORMAL_CUTOFF_VALUE = 22000.0f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float DIMMED_VOLUME = 0.4f;

    // Authored in the scene.
    engine::Handle<engine::AudioSource> gameMusicAudioSource;
    engine::Handle<engine::AudioSource> mainMenuMusicAudioSource; // its clip is the menu track
    engine::Handle<engine::AudioSource> timeScaleIndependentSource;
    engine::Handle<engine::AudioSource> buttonClickSource; // holds the click sound
    engine::Handle<engine::AudioSource> voiceoverSource;
    engine::Handle<engine::AudioSource> itemButtonClickSource;
    Clip itemButtonEquipSucceedSFX;
    Clip itemButtonEquipFailSFX;
    Clip insufficientFundsSFX;
    std::vector<Clip> rarityRevealSFX; // indexed by CosmeticRarity

    void DescribeFields(engine::Fields& f) override;
    // Created with the scene: becomes the instance (finds the low-pass filter and fades the menu
    // music in), or destroys itself when one already lives.
    void Awake() override;
    // Every frame: starts the next in-run track when the last one has ended.
    void Update() override;
    // Gives up the instance.
    void OnDestroy() override;

    // Sets the in-run playlist and picks a random track of it as the current one.
    void SetCurrentMusic(std::vector<Clip> tracks);
    const std::vector<Clip>& CurrentMusic() const { return playlist.Tracks(); }
    int CurrentTrackNumber() const { return playlist.CurrentTrackNumber(); }
    bool ShouldPlayGameMusic() const { return shouldPlayGameMusic; }

    void PlayGameMusic();
    void StopGameMusic();
    void FadeMenuMusicIn();
    void FadeMenuMusicOut();
    void PlayNextTrack();

    void PlaySound(const Clip& clip);
    void PlayRandomSound(const std::vector<Clip>& clips);
    void PlayTimescaleIndependentSFX(const Clip& sfx);
    void PlayButtonClick();
    void PlayItemButtonClick(bool succeeded);
    void PlayRaritySFX(CosmeticRarity rarity);
    void PlayInsufficientFundsSFX();
    void PlayRandomVoiceoverSound(const std::vector<Clip>& voiceoverSounds);
    void SetVoiceoverPitch(float pitch);
    void ToggleLowPass(bool lowPassEnabled);
    void DimMusic(float secondsToDimFor);

private:
    void OnMainMenuMusicStopped();
    void OnGameMusicStopped();
    engine::TweenHandle FadeTo(engine::AudioSource& source, float volume);
    void FadeOutThen(engine::AudioSource& source, void (AudioManager::*then)());

    engine::Handle<engine::AudioLowPassFilter> lowPassFilter;
    AudioPlaylist playlist;
    bool shouldPlayGameMusic = false;
    bool warnedMusicNotSet = false;
    engine::TweenHandle dimTween;
    float volumeBeforeDim = 1.0f;
};
