/*
 * Checks the music and sound manager against the engine's audio, first on a scene built by hand
 * and then on the shipped template and music files. Music moves in a chain: the menu track fades
 * in at start, PlayGameMusic fades it out, and the playlist begins only when that fade has ended;
 * StopGameMusic runs the same path back. Tests advance it by stepping whole fades and then read
 * volumes, play states and the audio history. Clips are made of silence, so what counts about them
 * is their name and length.
 */
#include "services/AudioManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "services/ServicesComponents.h"

#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::LogCapture;
using testing_support::TestEngine;

namespace {

// Makes a clip of the given length whose samples are all zero. The seconds are turned into whole
// frames before multiplying by the channels, so no frame is left incomplete: at 1000 Hz with two
// channels, 0.5 s gives 500 frames and 1000 samples.
std::shared_ptr<engine::AudioClip> Silence(float seconds, std::string name)
{
    engine::PcmBuffer pcm;
    pcm.samples.assign(static_cast<std::size_t>(seconds * pcm.sampleRate) * pcm.channels, 0);
    return engine::AudioClip::FromPcm(std::move(name), std::move(pcm));
}

// The manager as the main scene carries it: its own channel and filter, and child channels.
class AudioManagerScene : public ::testing::Test {
protected:
    static constexpr int FADE_FRAMES = 26; // 0.5 s at 0.02 s a frame, and one to finish

    AudioManagerScene() : engine(0.02)
    {
        // Woken as a scene's file wakes it, its fields already in place.
        auto& object = engine::CreateGameObject("AudioManager");
        // Inactive while it is being put together, so the manager does not wake at AddComponent
        // with its channels still empty.
        object.SetActive(false);
        own = &object.AddComponent<engine::AudioSource>();
        filter = &object.AddComponent<engine::AudioLowPassFilter>();
        manager = &object.AddComponent<AudioManager>();
        // Channel hangs each child under the manager's transform, so `manager` must be set before
        // the first call.
        manager->gameMusicAudioSource = Channel("GameMusic");
        menu = &Channel("MenuMusic");
        menu->clip = Silence(5.0f, "Menu");
        menu->loop = true;
        manager->mainMenuMusicAudioSource = *menu;
        manager->timeScaleIndependentSource = Channel("TimeScaleIndependent");
        manager->buttonClickSource = Channel("ButtonClick");
        manager->buttonClickSource->clip = Silence(0.05f, "Click");
        manager->voiceoverSource = Channel("Voiceover");
        manager->itemButtonClickSource = Channel("ItemButtonClick");
        manager->itemButtonEquipSucceedSFX = Silence(0.1f, "EquipSucceed");
        manager->itemButtonEquipFailSFX = Silence(0.1f, "EquipFail");
        manager->insufficientFundsSFX = Silence(0.1f, "InsufficientFunds");
        // The order matters: PlayRaritySFX picks from this list by rarity. Each clip carries its
        // rarity's name, so a shifted list shows up as the wrong name in the history.
        for (const char* rarity : {"HERO", "MYTHICAL", "LEGENDARY", "ETHEREAL", "TRANSCENDENT"})
            manager->rarityRevealSFX.push_back(Silence(0.1f, rarity));
        object.SetActive(true); // created: the menu music fades in
        // Takes the first frame of the menu fade, so each test starts with the menu track playing
        // but still quiet.
        engine.Step();
    }

    engine::AudioSource& Channel(const std::string& name)
    {
        auto& child = engine::CreateGameObject(name, &manager->transform());
        return child.AddComponent<engine::AudioSource>();
    }
    engine::AudioSource& GameMusic() { return *manager->gameMusicAudioSource; }
    engine::Audio& audio() { return engine->Get<engine::Audio>(); }
    // The names of the clips played since the history was last cleared, in order.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> names;
        for (const auto& record : audio().history())
            names.push_back(record.clip);
        return names;
    }
    std::vector<std::shared_ptr<engine::AudioClip>> Tracks(int n, float seconds)
    {
        std::vector<std::shared_ptr<engine::AudioClip>> tracks;
        for (int i = 0; i < n; ++i)
            tracks.push_back(Silence(seconds, "Track" + std::to_string(i)));
        return tracks;
    }

    TestEngine engine;
    engine::AudioSource* own = nullptr;
    engine::AudioLowPassFilter* filter = nullptr;
    engine::AudioSource* menu = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerScene, MenuMusicFadesInWhenTheSceneStarts)
{
    EXPECT_EQ(AudioManager::instance(), manager);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_LT(menu->volume, 0.1f);
    // One fade's worth of frames on top of the constructor's step, enough for the volume to land
    // exactly on its target.
    engine.Step(FADE_FRAMES);
    EXPECT_FLOAT_EQ(menu->volume, AudioManager::MUSIC_VOLUME);
}

TEST_F(AudioManagerScene, PlaylistPlaysInOrderFromTheTrackAfterTheRandomStart)
{
    // Seeding twice with the same number lets the test draw the manager's random start in advance.
    // It works as long as SetCurrentMusic makes the same Range(0, 4) draw first.
    engine::Random::Seed(99);
    const int r = engine::Random::Range(0, 4);
    engine::Random::Seed(99);
    manager->SetCurrentMusic(Tracks(4, 0.2f));
    ASSERT_EQ(manager->CurrentTrackNumber(), r);

    LogCapture log;
    manager->PlayGameMusic();
    EXPECT_TRUE(log.Contains("[AudioManager] PlayGameMusic()"));
    EXPECT_TRUE(log.Contains("[AudioManager] FadeMenuMusicOut()"));
    EXPECT_FALSE(GameMusic().isPlaying()) << "in-run music waits for the menu fade";
    // Drops what was played up to here, the menu track's start included, so the history begins
    // with the playlist.
    audio().ClearHistory();
    engine.Step(FADE_FRAMES + 1);
    EXPECT_TRUE(log.Contains("[AudioManager] OnMainMenuMusicStopped()"));
    EXPECT_FALSE(menu->isPlaying());
    ASSERT_TRUE(GameMusic().isPlaying());
    engine.Step(60); // 1.2 s: five more tracks of 0.2 s
    std::vector<std::string> expected;
    // Play begins with the track after the drawn one and wraps at the end. With r = 2 the list is
    // Track3, Track0, Track1, Track2, Track3, Track0.
    for (int k = 1; k <= 6; ++k)
        expected.push_back("Track" + std::to_string((r + k) % 4));
    auto heard = Heard();
    // A seventh track may have started by now, so the surplus is cut off. Taking the smaller size
    // keeps a list that is too short from being padded with empty names.
    heard.resize(std::min(heard.size(), expected.size()));
    EXPECT_EQ(heard, expected);
}

TEST_F(AudioManagerScene, EachTrackStartsSilentAndFadesUp)
{
    // Three seconds is far longer than the half-second fade, so the track cannot end and be
    // replaced while its volume is being checked.
    manager->SetCurrentMusic(Tracks(2, 3.0f));
    manager->PlayGameMusic();
    engine.Step(FADE_FRAMES + 1);
    ASSERT_TRUE(GameMusic().isPlaying());
    EXPECT_LT(GameMusic().volume, AudioManager::MUSIC_VOLUME / 2) << "a track starts near silence";
    engine.Step(FADE_FRAMES);
    EXPECT_FLOAT_EQ(GameMusic().volume, AudioManager::MUSIC_VOLUME);
}

TEST_F(AudioManagerScene, StoppingGameMusicFadesItOutAndBringsTheMenuBack)
{
    manager->SetCurrentMusic(Tracks(2, 3.0f));
    manager->PlayGameMusic();
    // Two fades: one to silence the menu and one to bring the game track up to full volume.
    engine.Step(2 * FADE_FRAMES);
    LogCapture log;
    manager->StopGameMusic();
    // The wish to play ends at once, but the sound goes on until its fade is over.
    EXPECT_FALSE(manager->ShouldPlayGameMusic());
    engine.Step(FADE_FRAMES);
    EXPECT_TRUE(log.Contains("[AudioManager] OnGameMusicStopped()"));
    EXPECT_TRUE(log.Contains("[AudioManager] FadeMenuMusicIn()"));
    EXPECT_FALSE(GameMusic().isPlaying());
    EXPECT_TRUE(menu->isPlaying());
    // The menu's fade-in begins only when the game music has stopped, so reaching full volume
    // takes a second fade's time.
    engine.Step(FADE_FRAMES);
    EXPECT_FLOAT_EQ(menu->volume, AudioManager::MUSIC_VOLUME);
}

TEST_F(AudioManagerScene, FadesRunOnRealTimeSoPauseCannotFreezeThem)
{
    manager->SetCurrentMusic(Tracks(2, 3.0f));
    // At scale 0 game time stands still. A fade counted in game time would never finish, and the
    // game music waiting for the menu's fade would never start.
    engine->time().SetTimeScale(0.0f);
    manager->PlayGameMusic();
    engine.Step(2 * FADE_FRAMES);
    EXPECT_TRUE(GameMusic().isPlaying());
    engine->time().SetTimeScale(1.0f);
}

TEST_F(AudioManagerScene, WithoutAPlaylistTheGameMusicWarnsOnceAndStaysSilent)
{
    LogCapture log;
    manager->PlayGameMusic();
    engine.Step(2 * FADE_FRAMES);
    // The manager goes on looking for a track over these frames, but says so once and does not
    // fill the log.
    EXPECT_EQ(log.Count("Music not set. Can't play next track"), 1);
    EXPECT_FALSE(GameMusic().isPlaying());
    // Nobody calls PlayGameMusic again: the earlier request still stands and is met on the next
    // step. A playlist of one also has to wrap onto itself, as the track after the first is the
    // first.
    manager->SetCurrentMusic(Tracks(1, 1.0f));
    engine.Step();
    EXPECT_TRUE(GameMusic().isPlaying()) << "music set later starts at once";
}

TEST_F(AudioManagerScene, LowPassSwitchesBetweenTheTwoCutoffs)
{
    // 22000 Hz lies above what people hear, so the filter is in effect open although it stays in
    // place.
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 22000.0f);
    manager->ToggleLowPass(true); // aiming in slow motion
    engine.Step();
    EXPECT_FLOAT_EQ(filter->cutoffFrequency, 1500.0f);
    // The filter component's value reaches the audio output with a step, so both ends are checked:
    // the setting and what is applied.
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 1500.0f);
    manager->ToggleLowPass(false); // landed
    engine.Step();
    EXPECT_FLOAT_EQ(audio().lowPassCutoff(), 22000.0f);
}

TEST_F(AudioManagerScene, OneShotsGoWhereTheyBelong)
{
    audio().ClearHistory();
    manager->PlayButtonClick();
    manager->PlayItemButtonClick(true);
    manager->PlayItemButtonClick(false);
    manager->PlayInsufficientFundsSFX();
    manager->PlayRaritySFX(CosmeticRarity::ETHEREAL);
    manager->PlayTimescaleIndependentSFX(Silence(0.1f, "Coin"));
    // An empty list plays nothing, so it leaves no entry in the history below. The next call's
    // list has a single clip, which takes the chance out of the random choice.
    manager->PlayRandomSound({});
    manager->PlayRandomSound({Silence(0.1f, "Land")});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "EquipSucceed", "EquipFail", "InsufficientFunds", "ETHEREAL",
                                                 "Coin", "Land"}));
    // The refused purchase was played after this clip, yet the channel still holds EquipFail, so
    // that sound did not take the item button's channel over.
    EXPECT_EQ(manager->itemButtonClickSource->clip->name(), "EquipFail");
}

TEST_F(AudioManagerScene, VoiceoverPlaysWithTheChannelsPitch)
{
    // Set before playing, since the history notes the pitch in force when the clip starts.
    manager->SetVoiceoverPitch(1.6f);
    audio().ClearHistory();
    manager->PlayRandomVoiceoverSound({Silence(0.1f, "Hup")});
    ASSERT_EQ(Heard(), std::vector<std::string>{"Hup"});
    EXPECT_FLOAT_EQ(audio().history().back().pitch, 1.6f);
    LogCapture log;
    // An empty list is reported in the log here, whereas PlayRandomSound passes over one.
    manager->PlayRandomVoiceoverSound({});
    EXPECT_TRUE(log.AnyContaining("PlayRandomVoiceoverSound"));
}

TEST_F(AudioManagerScene, DimmingDropsTheOwnChannelAndRestoresItOnRealTime)
{
    own->volume = 1.0f;
    manager->DimMusic(1.0f);
    EXPECT_FLOAT_EQ(own->volume, 0.4f);
    engine.Step(25);
    // Called halfway through the recovery, when the volume is between 0.4 and 1. The manager must
    // still return to the 1.0 from before the first dim; taking the current volume as the one to
    // restore would leave the music quieter after each overlap.
    manager->DimMusic(1.0f); // again while recovering
    EXPECT_FLOAT_EQ(own->volume, 0.4f);
    // At 0.02 s a frame, 51 steps are 1.02 s, just past the full second asked for. The recovery
    // counts from the second dim and not from the first.
    engine.Step(51);
    EXPECT_FLOAT_EQ(own->volume, 1.0f);
}

TEST_F(AudioManagerScene, ASecondManagerDestroysItself)
{
    auto& other = engine::CreateGameObject("AnotherAudioManager");
    other.AddComponent<AudioManager>();
    // The newcomer goes with this step and must not touch the shared instance on its way out. When
    // the real manager is destroyed below, the instance has to become null and not point at a dead
    // object.
    engine.Step();
    EXPECT_EQ(AudioManager::instance(), manager);
    engine::Destroy(manager->gameObject());
    engine.Step();
    EXPECT_EQ(AudioManager::instance(), nullptr);
}

} // namespace

namespace {

// The shipped template: every channel wired, every clip found, the menu track starting.
TEST(AudioManagerTemplate, LoadsWithItsClipsAndStartsTheMenuMusic)
{
    TestEngine engine(0.02);
    // Both sets of types must be registered before Instantiate, which builds the template's
    // components by their registered names.
    engine::RegisterAudioComponents(engine->components());
    RegisterServicesComponents(engine->components());
    // Listening from before the template is built, since missing clips and references are reported
    // while it loads.
    LogCapture log;
    auto* manager = engine::Instantiate("Audio/AudioManager");
    ASSERT_NE(manager, nullptr);
    engine.Step();
    auto* audio = manager->GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(AudioManager::instance(), audio);
    ASSERT_TRUE(audio->mainMenuMusicAudioSource);
    ASSERT_TRUE(audio->mainMenuMusicAudioSource->clip);
    EXPECT_TRUE(audio->mainMenuMusicAudioSource->isPlaying());
    EXPECT_GT(audio->mainMenuMusicAudioSource->clip->length(), 20.0f);
    // get() turns each reference into a plain pointer, which is null for a channel the template
    // failed to wire.
    for (auto* source :
         {audio->gameMusicAudioSource.get(), audio->timeScaleIndependentSource.get(), audio->buttonClickSource.get(),
          audio->voiceoverSource.get(), audio->itemButtonClickSource.get()})
        EXPECT_NE(source, nullptr);
    ASSERT_TRUE(audio->buttonClickSource->clip);
    EXPECT_TRUE(audio->itemButtonEquipSucceedSFX && audio->itemButtonEquipFailSFX && audio->insufficientFundsSFX);
    ASSERT_EQ(audio->rarityRevealSFX.size(), 5u);
    for (const auto& clip : audio->rarityRevealSFX)
        EXPECT_TRUE(clip);
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_FALSE(log.AnyContaining("rror")) << "no clip or reference failed to load";
}

// Every music track the game ships loads and lasts long enough to loop as music.
TEST(AudioContent, MusicTracksLoadAndLastLongEnough)
{
    TestEngine engine;
    auto tracks = engine->Get<engine::Audio>().LoadAllClips("Audio/Music");
    EXPECT_GE(tracks.size(), 8u);
    for (const auto& track : tracks) {
        ASSERT_TRUE(track);
        // The upper bound of 60 s is checked too, so a track of the wrong kind or size does not
        // slip in among the music.
        EXPECT_GE(track->length(), 20.0f) << track->name();
        EXPECT_LE(track->length(), 60.0f) << track->name();
    }
}

} // namespace

namespace {

// The music each mode's ambience names is shipped.
TEST(AudioContent, AmbienceTracksExist)
{
    TestEngine engine;
    for (const char* ambience : {"LevelAmbience/Classic", "LevelAmbience/Wastelands", "LevelAmbience/Endless"}) {
        auto json = engine->resources().LoadJson(ambience);
        // The checks stop the test at the first failure, because the lines below look inside the
        // JSON and cannot do so without it.
        ASSERT_TRUE(json) << ambience;
        ASSERT_TRUE(json->contains("musicTracks")) << ambience;
        EXPECT_FALSE((*json)["musicTracks"].empty()) << ambience;
        // Each entry must be a string that LoadClip can resolve, so a renamed or missing track
        // fails here and not as silence in the game.
        for (const auto& track : (*json)["musicTracks"])
            EXPECT_TRUE(engine->Get<engine::Audio>().LoadClip(track.get<std::string>())) << track;
    }
}

} // namespace
