/*
 * Plays levels through the run controller and checks loading, the instruction card, victory, death
 * and how the record changes. The LevelScene fixture opens the home scene as a new player, and
 * Load then starts a level as the menus do and waits until its run is under way. Swipes and button
 * taps go in as player input, while deaths and vanished goals are caused directly. Results are
 * read from the fixture's event counters, the record and the engine's summary.
 */
#include "LevelScene.h"
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "scene/frontend/TapByPath.h"
#include "services/LocalizedText.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "world/LevelController.h"
#include "world/LevelSet.h"

#include <gtest/gtest.h>

using namespace engine;

TEST_F(LevelScene, ALevelLoadsByNameWithItsCardNumberAndPlayerAtTheSpawnPoint)
{
    Load(2);
    EXPECT_EQ(engine->scenes().activeScene()->name(), "Level2");
    EXPECT_TRUE(level->isInited);
    EXPECT_TRUE(level->IsShowingInstructions());
    ASSERT_TRUE(level->levelCanvas);
    auto* card = level->levelCanvas->GetComponentInChildren<LocalizedText>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Key(), "level_2_description_text");
    // The number label is searched for by its text among the level's labels, so the test does not
    // depend on where it sits in the hierarchy.
    bool numbered = false;
    for (Text* t : level->gameObject().GetComponentsInChildren<Text>(true))
        numbered = numbered || t->text == "2";
    EXPECT_TRUE(numbered) << "the level number label";
    PlayerController* p = gc->Player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CurrentLevelController(), level);
    const Vector3 spawn = engine->world().FindWithTag("PlayerSpawnPoint")->transform().position();
    EXPECT_NEAR(p->transform().position().x, spawn.x, 0.1f);
    EXPECT_EQ(gc->CurrentGameMode, GameMode::LEVEL);

    // Load has already initialised the level, so this repeated call must be ignored; otherwise a
    // second card would raise the count of localized texts.
    level->Init(2);
    EXPECT_EQ(level->gameObject().GetComponentsInChildren<LocalizedText>(true).size(), 2u)
        << "a second Init adds nothing";
}

TEST_F(LevelScene, TheFirstReleaseDismissesTheCardAndLaunchesNothing)
{
    Load(1);
    PlayerController* p = gc->Player();
    // Ten frames are about 0.17 s, so input is already accepted when the first swipe comes. A
    // missing jump is then due to the card and not to a run that has yet to go live.
    engine.Step(10); // the run goes live 0.1 s after Play
    Swipe({0, -120});
    EXPECT_FALSE(level->IsShowingInstructions());
    EXPECT_EQ(p->jumpCount, 0);
    // The card stops showing at the release, but its canvas is removed a little later, hence the
    // extra frames.
    engine.Step(2);
    EXPECT_FALSE(level->levelCanvas) << "the card is gone";
    Swipe({0, -120});
    EXPECT_EQ(p->jumpCount, 1) << "the next release launches";
}

TEST_F(LevelScene, TheCardStaysThroughAPauseAndAResumeTappedOnTheirButtons)
{
    Load(1);
    engine.Step(10);
    frontend_testing::TapByPath(engine, "FrontEnd/PauseButton");
    // Both taps end in a release while the card is up. The card must not take either for its own,
    // and only the swipe after them dismisses it.
    frontend_testing::TapByPath(engine, "FrontEnd/PausePanel/Card/ResumeButton");
    engine.Step(2);
    EXPECT_TRUE(level->IsShowingInstructions()) << "the card waits for a tap on the screen";
    Swipe({0, -120});
    EXPECT_FALSE(level->IsShowingInstructions());
    EXPECT_EQ(gc->Player()->jumpCount, 0);
}

TEST_F(LevelScene, TheGoalGoneByAnyMeansCompletesTheLevelOnceAndClearsItsDeaths)
{
    Load(1);
    // Levels are counted from 1 when loaded but from 0 in the record, so Load(1) goes with index
    // 0. The death is added so that there is something for the victory to clear.
    record().AddDeathForLevel(LevelSetIdentifier::Classic, 0);
    GameObject* goal = level->finishTarget.get();
    ASSERT_NE(goal, nullptr);
    // The goal is destroyed without the player touching it: the level watches for the goal being
    // gone, not for a contact. The raw pointer is dead after this line.
    Destroy(*goal);
    engine.Step(3);
    EXPECT_TRUE(level->levelFinished);
    EXPECT_EQ(victories, 1);
    EXPECT_FALSE(gc->Playing);
    EXPECT_TRUE(gc->Player()->levelComplete) << "the character froze at the goal";
    EXPECT_EQ(record().GetDeathsForLevel(LevelSetIdentifier::Classic, 0), 0);
    // Thirty more frames with the goal still missing would expose a level that raises its victory
    // again on every frame.
    engine.Step(30);
    EXPECT_EQ(victories, 1) << "raised once";
    EXPECT_EQ(engine->summary()["level_complete"], true);
}

TEST_F(LevelScene, ADeathInALevelIsCountedAndFailsTheLevel)
{
    Load(4);
    engine.Step(10);
    gc->Player()->Kill();
    // Two frames after the kill the run is still in its death beat, so the failure event must not
    // have come yet.
    engine.Step(2);
    EXPECT_EQ(failures, 0) << "the death has its beat first";
    EXPECT_TRUE(gc->InDeathBeat());
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(victories, 0);
    // Level 4 is index 3 in the record.
    EXPECT_EQ(record().GetDeathsForLevel(LevelSetIdentifier::Classic, 3), 1);
    EXPECT_EQ(engine->summary()["level_deaths"], 1);
    EXPECT_EQ(engine->summary()["level_complete"], false);

    Load(4); // the same level again, as after "try again"
    // The reload brings a new level controller, and the player must point at that one and not at
    // the finished one.
    EXPECT_EQ(gc->Player()->CurrentLevelController(), gc->CurrentLevelController());
    EXPECT_FALSE(gc->CurrentLevelController()->levelFinished);
}

TEST_F(LevelScene, TheMissionsCountWhatHappensInALevel)
{
    // A new player's missions ask for falls, among others: a death in a level is one.
    Load(4);
    // Plain auto makes a copy, so the later comparison sets the old missions against the live
    // ones.
    const auto before = record().MissionSaveData().CurrentMissions;
    engine.Step(10);
    gc->Player()->Kill();
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    EXPECT_NE(record().MissionSaveData().CurrentMissions, before);
}

TEST_F(LevelScene, BadLevelsAreToldAndNeverCompleteOnTheirOwn)
{
    testing_support::LogCapture log;
    // A set whose scenes do not exist: the load fails, logged, and no run starts.
    LevelSet missing = LevelSet::FromJson({{"identifier", 0}, {"sceneNamePrefix", "Missing"}, {"numberOfLevels", 3}});
    const int startsBefore = starts;
    // The coroutine is started directly because the fixture's Load asserts that a run begins,
    // which cannot happen here. Level 2 is within the set's three levels, so the missing scene is
    // the only thing wrong.
    gc->StartCoroutine(gc->LoadLevel(missing, 2));
    engine.Step(30);
    EXPECT_TRUE(log.AnyContaining("MissingLevel2")) << "the scene is named";
    EXPECT_EQ(starts, startsBefore);

    // A controller without a goal says so and does not take the missing goal for a reached one.
    auto& lonely = CreateGameObject("LonelyController").AddComponent<LevelController>();
    // Init is called by hand, since no level load does it for this controller.
    lonely.Init(7);
    // The same three frames are enough for a vanished goal to complete a level in the test above,
    // so a goal that was never there has had its chance to be mistaken for one.
    engine.Step(3);
    EXPECT_TRUE(log.AnyContaining("LonelyController")) << "the object is named";
    EXPECT_FALSE(lonely.levelFinished);
}
