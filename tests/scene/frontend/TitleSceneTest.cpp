/*
 * Plays the endless mode from the title and checks the run, the title's lines, the sounds, the
 * play time and the shape of the picture. Each test opens a scene on a returning player's record;
 * taps and drags then go in as pointer input, and stepped frames let the front end and the run
 * controller act on them. The waits matter: a run goes live a moment after the tap that asks for
 * it, and a tap needs its button to be on the current screen.
 */
#include "../services/LoadedRecord.h"
#include "TapByPath.h"
#include "app/GameComponents.h"
#include "frontend/TitleCanvas.h"
#include "frontend/TitleFade.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "run/Scaling.h"
#include "save/DataManager.h"
#include "services/AudioManager.h"
#include "support/TestEngine.h"
#include "world/Spawner.h"

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TitleScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services_testing::LoadRecord(engine);
        services_testing::MakeReturningPlayer(); // no tutorial level, missions card or daily prompt
    }

    void Open(const char* scene)
    {
        engine->scenes().LoadScene(scene);
        engine.Step(2);
    }

    void Tap(const std::string& path) { frontend_testing::TapByPath(engine, path); }
    // A press, a drag down and a release in the middle of the screen: a launch upwards.
    void Launch()
    {
        const Vector2 middle = engine->input().screenSize() * 0.5f;
        engine->input().InjectPointer(Input::PointerPhase::Down, middle);
        // The frames between the phases let the game see press, drag and release apart. The
        // release repeats the last point of the drag, 300 pixels from the press, so the launch
        // keeps its full length.
        engine.Step(3);
        engine->input().InjectPointer(Input::PointerPhase::Move, middle + Vector2{0, 300});
        engine.Step(3);
        engine->input().InjectPointer(Input::PointerPhase::Up, middle + Vector2{0, 300});
        engine.Step();
    }

    GameController* RunController() { return engine->world().FindObjectOfType<GameController>(); }
    std::string ActiveScene() { return engine->scenes().activeScene()->name(); }
    template <typename T> std::size_t Count() { return engine->world().FindObjectsOfType<T>(true).size(); }

    testing_support::TestEngine engine;
};

} // namespace

TEST_F(TitleScene, AfterADeathHomeReturnsToTheTitleWithTheSameRunControllerAndPlaysAgain)
{
    Open("ZezirIdizadAdozOvav");
    engine.Step(20);
    GameController* game = RunController();
    ASSERT_NE(game, nullptr);
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(10);
    ASSERT_TRUE(game->Playing);
    game->Player()->Kill();
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    ASSERT_FALSE(game->Playing);

    Tap("FrontEnd/EndlessGameOver/HomeButton");
    engine.Step(40);
    EXPECT_EQ(ActiveScene(), "Endless");
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(10);
    EXPECT_EQ(ActiveScene(), "Endless");
    EXPECT_EQ(RunController(), game) << "the run controller outlives the title scene's load";
    // Scenes have been loaded more than once by now, so a count of 2 would mean that a load left
    // an old object beside the new one.
    EXPECT_EQ(Count<GameController>(), 1u);
    EXPECT_EQ(Count<Camera>(), 1u);
    EXPECT_EQ(Count<Spawner>(), 1u);
    EXPECT_EQ(Count<GameUI>(), 1u);
    EXPECT_TRUE(game->Playing);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_FALSE(game->Player()->IsDead());
    // One run before the death and one after it.
    EXPECT_EQ(DataManager::instance().saveState.NumGamesPlayed(), 2);
}

TEST_F(TitleScene, TheTitleSceneOpenedByItselfHoldsAWholeRun)
{
    Open("Endless");
    GameController* game = RunController();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_EQ(game->spawner()->chunksSpawned(), std::size_t{Spawner::CHUNKS_TO_SPAWN});
    // Starts the run by a direct call, as no button is tapped in this test.
    game->Play(GameMode::ENDLESS);
    engine.Step(10);
    EXPECT_TRUE(game->Playing);
}

TEST_F(TitleScene, TheTapOnTheEndlessButtonIsNotALaunchButADragDuringTheRunIs)
{
    Open("ZezirIdizadAdozOvav");
    engine.Step(20);
    GameController* game = RunController();
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(15); // the run goes live 0.1 s after the tap that asked for it
    ASSERT_TRUE(game->Playing);
    // The tap was pressed and released before the run was live, so it must not count as a jump.
    EXPECT_EQ(game->Player()->jumpCount, 0);

    Launch();
    EXPECT_EQ(game->Player()->jumpCount, 1) << "a drag pressed during the run launches";
}

TEST_F(TitleScene, TheTitleGivesWayToPlayItsNameAndModeAsTheRunStartsItsHintAtTheFirstLaunch)
{
    Open("ZezirIdizadAdozOvav");
    engine.Step(20);
    const Transform& title = engine->world().FindObjectOfType<TitleCanvas>()->transform();
    // A line faded to alpha 0 counts as gone even while its object is active, and so does one
    // whose parent is off.
    const auto shown = [&](const char* line) {
        const GameObject& o = title.Find(line)->gameObject();
        return o.activeInHierarchy() && o.GetComponent<Text>()->color.a > 0;
    };
    EXPECT_TRUE(shown("Name") && shown("Mode") && shown("Hint")) << "the home screen shows the title";

    Tap("FrontEnd/Home/EndlessButton");
    // This is the start delay of 0.1 s plus one whole fade; checked sooner, the name and the mode
    // could still be partly visible.
    engine.StepSeconds(0.1 + TitleFade::FADE_SECONDS);
    GameController* game = RunController();
    ASSERT_TRUE(game->Playing);
    EXPECT_FALSE(shown("Name"));
    EXPECT_FALSE(shown("Mode"));
    EXPECT_TRUE(shown("Hint")) << "the hint says how to make the first launch";

    Launch();
    engine.StepSeconds(TitleFade::FADE_SECONDS);
    EXPECT_FALSE(shown("Hint"));

    game->Player()->Kill();
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS + 1);
    Tap("FrontEnd/EndlessGameOver/PlayAgainButton");
    engine.Step(20);
    EXPECT_TRUE(game->Playing);
    EXPECT_FALSE(shown("Name") || shown("Mode") || shown("Hint")) << "nor is it back over the next run";
}

// The story's pages and the home screen's panels dim the shaft: the title is not drawn behind
// them, and is back on the home screen.
TEST_F(TitleScene, TheTitleIsNotDrawnBehindTheStorysPagesOrThePanels)
{
    Open("ZezirIdizadAdozOvav");
    engine.Step(20);
    const Canvas& title = *engine->world().FindObjectOfType<TitleCanvas>()->GetComponent<Canvas>();
    // Each tap starts from the page that the one before it left, so the checks below are a walk
    // through the menus and depend on their order.
    const auto drawnAfter = [&](const char* path) {
        Tap(path);
        engine.Step(5);
        return title.isActiveAndEnabled();
    };
    EXPECT_TRUE(title.isActiveAndEnabled()) << "the home screen shows it";
    EXPECT_FALSE(drawnAfter("FrontEnd/Home/StoryButton"));
    EXPECT_FALSE(drawnAfter("FrontEnd/LevelSetSelect/ClassicButton"));
    // Back from the level page leads to the set page, where the title is still hidden; the next
    // Back reaches the home screen.
    EXPECT_FALSE(drawnAfter("FrontEnd/LevelSelect/BackButton"));
    EXPECT_TRUE(drawnAfter("FrontEnd/LevelSetSelect/BackButton"));
    EXPECT_FALSE(drawnAfter("FrontEnd/BottomButtons/EquipmentButton"));
    EXPECT_TRUE(drawnAfter("FrontEnd/Equipment/CloseButton"));
    EXPECT_FALSE(drawnAfter("FrontEnd/BottomButtons/SettingsButton"));
    EXPECT_TRUE(drawnAfter("FrontEnd/Settings/Card/CloseButton"));
}

TEST_F(TitleScene, PlayTimeCountsRealTimeAtTheTitleAndWhilePaused)
{
    Open("ZezirIdizadAdozOvav");
    SaveState& record = DataManager::instance().saveState;
    // Read after Open, so the frames spent opening the scene are not counted.
    const auto before = record.LifetimeTimePlayedMS();
    engine.Step(30);
    // Half of the 60 frames come after the pause and have to count as well. A frame lasts 16.67
    // ms; dropping the fraction each time would give 60 * 16 = 960, outside the tolerance.
    RunController()->OnPauseButtonClicked();
    engine.Step(30);
    // Sixty frames of 1/60 s are a second: the fractions of a millisecond add up too.
    EXPECT_NEAR(record.LifetimeTimePlayedMS() - before, 1000, 1);
}

TEST_F(TitleScene, TheMenuMusicAndTheSoundsOfARunAreHeard)
{
    Open("ZezirIdizadAdozOvav");
    ASSERT_NE(AudioManager::instance(), nullptr) << "the home scene brings the audio manager";
    auto& audio = engine->Get<Audio>();
    // The history is searched from its beginning, so a match shows that the clip was played at
    // some point before the check, not that it has just started.
    const auto heard = [&](std::string_view part) {
        return std::any_of(audio.history().begin(), audio.history().end(),
                           [&](const Audio::PlayRecord& r) { return r.clip.find(part) != std::string::npos; });
    };
    engine.Step(5);
    EXPECT_TRUE(heard("Audio/Music/Menu"));

    GameController* game = RunController();
    engine.Step(20);
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(15);
    ASSERT_TRUE(game->Playing);
    Launch();
    EXPECT_TRUE(heard("JumpSFX")) << "a launch";

    // The sword's clash with an enemy's blade: its sound comes from the cosmetics below the player.
    GameObject& blade = CreateGameObject("blade");
    blade.SetTag("EnemySword");
    auto& bladeCollider = blade.AddComponent<BoxCollider2D>();
    // The handler is called directly, so the blade does not have to touch the player in the world.
    game->Player()->killController.get()->OnTriggerEnter2D(bladeCollider);
    EXPECT_TRUE(heard("AttackSFX")) << "a blade clash";

    GameObject& spikes = CreateGameObject("spikes");
    spikes.SetTag("DoomSpikes");
    // The death comes last because it ends the run that the launch and the clash need.
    game->Player()->OnTriggerEnter2D(spikes.AddComponent<BoxCollider2D>());
    engine.Step(2);
    EXPECT_TRUE(heard("DeathSFX")) << "a death";
}

TEST_F(TitleScene, AWindowOfAnyShapeShowsTheNearestPhoneShapeAndALiveResizeIsFollowed)
{
    auto backend = std::make_unique<NullRenderBackend>(540, 960);
    // The reference stays good after the move below: the render system takes ownership, but the
    // backend object itself does not change address.
    NullRenderBackend& window = *backend;
    window.SetPhoneShaped(true);
    engine->Get<RenderSystem>().SetBackend(std::move(backend));
    Open("ZezirIdizadAdozOvav");
    Scaling* scaling = engine->world().FindObjectOfType<Scaling>();
    ASSERT_NE(scaling, nullptr);
    Camera* camera = scaling->GetComponent<Camera>();
    GameObject* spikes = scaling->doomSpikes.get();
    ASSERT_NE(spikes, nullptr);

    struct Case {
        SDL_Point window;
        SDL_Rect screen;
    };
    // The picture's width over height is held between 3:7 and 3:4. In a 1000 x 700 window it is
    // 700 * 3 / 4 = 525 wide, and half of the 475 left over, cut down to 237, is its left edge. In
    // 360 x 1400 it is 360 * 7 / 3 = 840 high, with 280 above it. 1080 x 1920 lies within the
    // limits and is filled.
    for (const Case c : {Case{{1000, 700}, {237, 0, 525, 700}}, Case{{360, 1400}, {0, 280, 360, 840}},
                         Case{{1080, 1920}, {0, 0, 1080, 1920}}, Case{{800, 1000}, {25, 0, 750, 1000}}}) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        window.Resize(c.window.x, c.window.y);
        engine.Step(2);
        const SDL_Rect screen = window.screenRect();
        // SDL_Rect is a plain C struct without ==, so its four fields are compared as tuples.
        EXPECT_EQ(std::make_tuple(screen.x, screen.y, screen.w, screen.h),
                  std::make_tuple(c.screen.x, c.screen.y, c.screen.w, c.screen.h));
        // Input is measured in the picture, not in the window. The outer parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(engine->input().screenSize(), (Vector2{float(c.screen.w), float(c.screen.h)}));
        // Half of the 8 units of width is 4, so a 525 x 700 picture gives 4 * 700 / 525 = 5.33.
        const float halfHeight = 4.0f * float(c.screen.h) / float(c.screen.w);
        EXPECT_NEAR(camera->orthographicSize, halfHeight, 0.01f) << "the view stays 8 units wide";
        EXPECT_NEAR(spikes->transform().localPosition().y, -halfHeight, 0.01f) << "the spikes stay on its bottom edge";
    }
}
