#include "../services/LoadedRecord.h"
#include "frontend/GameComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"
#include "world/Spawner.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TitleScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services_testing::LoadRecord(engine);
    }

    void Open(const char* scene)
    {
        engine->scenes().LoadScene(scene);
        engine.Step(2);
    }

    void Tap()
    {
        const Vector2 middle = engine->input().screenSize() * 0.5f;
        engine->input().InjectPointer(Input::PointerPhase::Down, middle);
        engine.Step();
        engine->input().InjectPointer(Input::PointerPhase::Up, middle);
        engine.Step();
    }

    GameController* RunController() { return engine->world().FindObjectOfType<GameController>(); }
    std::string ActiveScene() { return engine->scenes().activeScene()->name(); }
    template <typename T> std::size_t Count() { return engine->world().FindObjectsOfType<T>(true).size(); }

    testing_support::TestEngine engine;
};

} // namespace

TEST_F(TitleScene, AfterADeathATapReturnsToTheTitleWithTheSameRunControllerAndPlaysAgain)
{
    Open("ZezirIdizadAdozOvav");
    GameController* game = RunController();
    ASSERT_NE(game, nullptr);
    Tap();
    engine.Step(10);
    ASSERT_TRUE(game->Playing);
    game->Player()->Kill();
    engine.Step(5);
    ASSERT_FALSE(game->Playing);

    Tap();
    engine.Step(10);
    EXPECT_EQ(ActiveScene(), "Endless");
    EXPECT_EQ(RunController(), game) << "the run controller outlives the title scene's load";
    EXPECT_EQ(Count<GameController>(), 1u);
    EXPECT_EQ(Count<Camera>(), 1u);
    EXPECT_EQ(Count<Spawner>(), 1u);
    EXPECT_EQ(Count<GameUI>(), 1u);
    EXPECT_TRUE(game->Playing);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_FALSE(game->Player()->IsDead());
    EXPECT_EQ(DataManager::instance().saveState.NumGamesPlayed(), 2);
}

TEST_F(TitleScene, TheTitleSceneOpenedByItselfHoldsAWholeRun)
{
    Open("Endless");
    GameController* game = RunController();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Player(), nullptr);
    EXPECT_EQ(game->spawner()->chunksSpawned(), std::size_t{Spawner::CHUNKS_TO_SPAWN});
    Tap();
    engine.Step(10);
    EXPECT_TRUE(game->Playing);
}

TEST_F(TitleScene, TheTapThatStartsARunIsNotALaunchEvenWhenHeldAndDragged)
{
    Open("ZezirIdizadAdozOvav");
    GameController* game = RunController();
    const Vector2 middle = engine->input().screenSize() * 0.5f;
    auto drag = [&](Vector2 to) {
        engine->input().InjectPointer(Input::PointerPhase::Down, middle);
        engine.Step(15); // the run goes live 0.1 s after the press that asked for it
        engine->input().InjectPointer(Input::PointerPhase::Move, to);
        engine.Step(3);
        engine->input().InjectPointer(Input::PointerPhase::Up, to);
        engine.Step();
    };
    drag(middle + Vector2{0, 300});
    ASSERT_TRUE(game->Playing);
    EXPECT_EQ(game->Player()->jumpCount, 0);

    drag(middle + Vector2{0, 300});
    EXPECT_EQ(game->Player()->jumpCount, 1) << "a drag pressed during the run launches";
}

TEST_F(TitleScene, PlayTimeCountsRealTimeAtTheTitleAndWhilePaused)
{
    Open("ZezirIdizadAdozOvav");
    SaveState& record = DataManager::instance().saveState;
    const auto before = record.LifetimeTimePlayedMS();
    engine.Step(30);
    RunController()->OnPauseButtonClicked();
    engine.Step(30);
    // Each frame of 1/60 s adds 16 whole milliseconds: the fraction is dropped frame by frame.
    EXPECT_EQ(record.LifetimeTimePlayedMS() - before, 60 * 16);
}
