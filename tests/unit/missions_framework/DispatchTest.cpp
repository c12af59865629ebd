/*
 * Checks how a raised event travels from the static DispatchMissionEvent to the current missions.
 * The fixture builds a pool, a matching save record and a controller over them; an event then goes
 * to the newest controller, passes its pre-trigger callback, and reaches the missions, whose new
 * progress is stored back in the record. The controller works on the fixture's own data object, so
 * tests read results from the record as well as from the controller. Pools must be fully set up
 * before Start, because the controller takes its missions from them while it is being constructed.
 */
#include "FakeGame.h"
#include "TestPools.h"
#include "support/LogCapture.h"

#include "missions/framework/types/Mission_Jump.h"
#include "missions/framework/types/Mission_KillEnemies.h"

#include <gtest/gtest.h>

using namespace missions_test;
using testing_support::LogCapture;

namespace {

// Three current missions of the first pool (indices 0, 1, 2 in that order), wired to a fake game.
struct DispatchFixture : testing::Test {
    FakeGame game;
    PoolSet pools;
    MissionSaveData data;
    std::vector<std::string> completed;
    int saves = 0;
    std::unique_ptr<MissionController> controller;

    // Registers the pool first and builds the record second, since the controller's constructor
    // reads both. The pool goes in under the name of the first pool whatever its own UniqueID is,
    // so a pool called "p" is still found.
    void Start(std::shared_ptr<MissionPool> pool, MissionProgressMap progress = {{0, 0}, {1, 0}, {2, 0}})
    {
        pools.byName["01_Introductory1"] = pool;
        // The record gets one completion flag per mission in the pool, so restoring finds no
        // length mismatch.
        data = RecordWithMissions(progress, static_cast<int>(pool->Missions.size()));
        MissionControllerCallbacks callbacks;
        // Missions read game state through the event itself, so the hook has to put the fake game
        // there before delivery.
        callbacks.preTriggerCallback = [this](MissionEventBase& evt) { evt.GameController = &game; };
        callbacks.missionCompletedCallback = [this](const MissionBase& m) { completed.push_back(m.UniqueID); };
        callbacks.saveCallback = [this] { ++saves; };
        controller = std::make_unique<MissionController>(data, callbacks, pools.Loader());
    }
};

} // namespace

TEST(MissionDispatch, WithoutControllerEventsAreDropped)
{
    // A controller left alive by another test would receive the event below and make this test
    // meaningless, hence the hard stop.
    ASSERT_EQ(MissionController::instance(), nullptr);
    MissionController::DispatchMissionEvent(MissionEvent_PlayerJumped(1));
}

TEST_F(DispatchFixture, NewestControllerReceivesAndDyingOneStopsReceiving)
{
    Start(CoinPool("p", 3, false, 5));
    // A separate copy of the record lets the test tell which controller counted the coin: the
    // newer one writes 1 here while the older one's record stays at 0.
    MissionSaveData otherData = data;
    MissionControllerCallbacks quiet;
    {
        MissionController newer(otherData, quiet, pools.Loader());
        EXPECT_EQ(MissionController::instance(), &newer);
        MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
        EXPECT_EQ(otherData.CurrentMissions.at(0), 1);
        EXPECT_EQ(data.CurrentMissions.at(0), 0);
    }
    // The fixture's older controller is still alive here, yet it does not take over again. Once
    // the newest one dies there is no current controller, and the event below is dropped.
    EXPECT_EQ(MissionController::instance(), nullptr);
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
}

TEST_F(DispatchFixture, PreTriggerFillsTheGameControllerBeforeMissionsSeeTheEvent)
{
    auto pool = CoinPool("p", 3, false, 5);
    // With this condition on, the coin counts only if the event already carries a game whose mode
    // can be read. Progress of 1 therefore proves that the hook ran before the mission did.
    pool->Missions[0]->Conditions.GameMode.EnableCondition = true; // needs the game controller
    Start(pool);
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    EXPECT_EQ(controller->CurrentMissions()[0]->Progress(), 1);
}

TEST_F(DispatchFixture, EventClassMustMatchExactly)
{
    auto pool = std::make_shared<MissionPool>();
    for (int i = 0; i < 3; ++i) {
        auto jump = std::make_unique<Mission_Jump>();
        jump->UniqueID = "jump" + std::to_string(i);
        jump->countSingleJumps = true;
        jump->Requirement = 10;
        pool->Missions.push_back(std::move(jump));
    }
    Start(pool);
    // Landing and slow motion are events too, but not the class a jump mission counts, so progress
    // stays at 0 until the PlayerJumped event raises it to 1.
    MissionController::DispatchMissionEvent(MissionEvent_PlayerLanded());
    MissionController::DispatchMissionEvent(MissionEvent_SlowMo(1.0f));
    EXPECT_EQ(controller->CurrentMissions()[0]->Progress(), 0);
    MissionController::DispatchMissionEvent(MissionEvent_PlayerJumped(1));
    EXPECT_EQ(controller->CurrentMissions()[0]->Progress(), 1);
}

TEST_F(DispatchFixture, CompletionIsReportedOnceAndTheMissionHearsNothingMore)
{
    auto pool = CoinPool("p", 3, false, 100);
    // Only the middle mission can finish: two single coins bring it to 2/2 while its neighbours
    // stand at 2/100.
    pool->Missions[1]->Requirement = 2;
    Start(pool);
    LogCapture log;
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    EXPECT_EQ(completed, std::vector<std::string>{"p_1"});
    EXPECT_EQ(data.MissionsCompleted, 1);
    EXPECT_TRUE(log.Contains("[MissionController] Mission completed: Collect {0} coins (p_1)"));
    // Progress logged before completion.
    const auto& lines = log.Lines();
    // If the progress line were absent, find would return the end of the list, which is not before
    // completedLine, so the comparison below would fail in that case as well.
    const auto progressLine = std::find(lines.begin(), lines.end(), "Collect {0} coins (p_1) - Updated progress: 2/2");
    const auto completedLine =
        std::find(lines.begin(), lines.end(), "[MissionController] Mission completed: Collect {0} coins (p_1)");
    EXPECT_LT(progressLine, completedLine);

    // The two further coins move the unfinished missions from 2 to 4. The finished one stays at 2,
    // and neither the callback nor the completed counter fires again.
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(2));
    EXPECT_EQ(controller->CurrentMissions()[1]->Progress(), 2);
    EXPECT_EQ(controller->CurrentMissions()[0]->Progress(), 4);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(data.MissionsCompleted, 1);
    EXPECT_EQ(data.CurrentMissions, (MissionProgressMap{{0, 4}, {1, 2}, {2, 4}}));
    EXPECT_EQ(saves, 0); // delivery never requests a save
}

TEST_F(DispatchFixture, MissionsCompletingTogetherAreReportedInMissionOrder)
{
    // A requirement of 1 makes a single coin finish all three missions in one delivery, which
    // exposes the order of the callbacks.
    Start(CoinPool("p", 3, false, 1));
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    EXPECT_EQ(completed, (std::vector<std::string>{"p_0", "p_1", "p_2"}));
    EXPECT_EQ(data.MissionsCompleted, 3);
    EXPECT_TRUE(controller->MissionRewardsAvailable());
}

TEST_F(DispatchFixture, EventWhileAllCompleteLeavesTheRecordAlone)
{
    // Progress of 1 against a requirement of 1 restores all three missions as complete, so no
    // mission is left to take the event.
    Start(CoinPool("p", 3, false, 1), {{0, 1}, {1, 1}, {2, 1}});
    data.CurrentMissions[0] = 42; // would be overwritten by a store
    LogCapture log;
    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    EXPECT_EQ(data.CurrentMissions[0], 42);
    EXPECT_FALSE(log.Contains("[MissionController] Storing mission progress."));
    EXPECT_TRUE(completed.empty());
}

TEST_F(DispatchFixture, AFaultInAMissionReachesTheRaiser)
{
    auto pool = std::make_shared<MissionPool>();
    for (int i = 0; i < 3; ++i) {
        auto kill = std::make_unique<Mission_KillEnemies>();
        kill->UniqueID = "kill" + std::to_string(i);
        kill->Requirement = 5;
        // Forces a kill type that the mission does not handle, so evaluating a kill throws
        // std::invalid_argument.
        kill->requiredKillConfiguration.KillType = static_cast<Mission_KillEnemies::RequiredKillType>(9);
        pool->Missions.push_back(std::move(kill));
    }
    Start(pool);
    // The controller does not swallow the exception; it passes through the dispatch call to
    // whoever raised the event.
    EXPECT_THROW(MissionController::DispatchMissionEvent(MissionEvent_EnemyDied(EnemyType::BASIC, DeathType::MELEE)),
                 std::invalid_argument);
}
