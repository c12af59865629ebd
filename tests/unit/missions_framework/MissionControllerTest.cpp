/*
 * Tests the controller's life cycle around a save record: restoring it, drawing three missions
 * from a pool, claiming rewards, and moving on to the next pool. Create builds a controller over
 * the fixture's data and records each callback, so a test prepares data and pools first, calls
 * Create, and then compares the callbacks, the log and the record. Completion flags in the record
 * mark missions used up by a claim, while progress of the current missions is kept separately.
 * Pool choice depends on the completion counts in the same record, which tests also edit directly.
 */
#include "TestPools.h"
#include "support/LogCapture.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace missions_test;
using testing_support::LogCapture;

namespace {

// A controller over a record and a set of pools, recording what it tells the game.
struct ControllerFixture : testing::Test {
    PoolSet pools = TwelvePools();
    MissionSaveData data;
    std::vector<std::string> poolsStarted, poolsCompleted, missionsStarted, missionsCompleted, missionsSkipped;
    int saves = 0;
    std::unique_ptr<MissionController> controller;

    // Missions are drawn at random, so a fixed seed makes each run draw the same ones.
    void SetUp() override { engine::Random::Seed(1234); }

    void Create(MissionPoolLoader loader = {})
    {
        MissionControllerCallbacks callbacks;
        callbacks.missionPoolStartedCallback = [this](const MissionPool& p) { poolsStarted.push_back(p.UniqueID); };
        callbacks.missionPoolCompletedCallback = [this](const MissionPool& p) { poolsCompleted.push_back(p.UniqueID); };
        callbacks.missionStartedCallback = [this](const MissionBase& m) { missionsStarted.push_back(m.UniqueID); };
        callbacks.missionCompletedCallback = [this](const MissionBase& m) { missionsCompleted.push_back(m.UniqueID); };
        callbacks.missionSkippedCallback = [this](const MissionBase& m) { missionsSkipped.push_back(m.UniqueID); };
        callbacks.saveCallback = [this] { ++saves; };
        // Destroys the previous controller before building the next. Assignment alone would
        // construct the new one while the old one was still alive, with both working on the same
        // record.
        controller.reset();
        // An empty loader stands for the fixture's own pools. They must be altered before this
        // point, since the constructor already loads the pool it plays.
        controller = std::make_unique<MissionController>(data, callbacks, loader ? loader : pools.Loader());
    }

    void SkipAll()
    {
        // Missions that are already complete are passed over, so this also works on a partly
        // finished set.
        for (MissionBase* mission : controller->CurrentMissions())
            if (!mission->IsComplete())
                controller->SkipMission(*mission);
    }

    void CompleteAndClaim()
    {
        SkipAll();
        // Claiming is only meaningful once all current missions are complete. A failed assertion
        // leaves just this helper, not the test that called it.
        ASSERT_TRUE(controller->MissionRewardsAvailable());
        controller->ClaimedMissionRewards();
    }

    std::string CurrentPoolName() const { return data.MissionPoolName; }
    int Count(const std::string& pool) const
    {
        auto it = data.MissionPoolCompletionCount.find(pool);
        // A pool that was never finished has no entry in the map and counts as 0.
        return it != data.MissionPoolCompletionCount.end() ? it->second : 0;
    }
};

} // namespace

TEST_F(ControllerFixture, ANewPlayerStartsTheFirstPoolWithThreeDistinctMissions)
{
    LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains("[MissionController] No mission data to load!"));
    EXPECT_TRUE(log.Contains("[MissionController] Setting initial missions..."));
    EXPECT_TRUE(log.Contains("[MissionController] Started mission pool 01_Introductory1"));
    EXPECT_EQ(poolsStarted, std::vector<std::string>{"01_Introductory1"});
    ASSERT_EQ(controller->CurrentMissions().size(), 3u);
    const std::vector<int> ids = controller->CurrentMissionIds();
    // Putting the ids into a set removes duplicates, so a size of 3 shows that no mission was
    // drawn twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_EQ(missionsStarted.size(), 3u);
    EXPECT_EQ(data.MissionPoolName, "01_Introductory1");
    EXPECT_EQ(data.MissionCompletionStatus, std::vector<bool>(7, false));
    EXPECT_EQ(data.CurrentMissions.size(), 3u);
    // Starting the pool and drawing three missions asks for one save in total, not one per
    // mission.
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(controller->MissionRewardsAvailable());
}

// The arithmetic behind the name: the first claim uses 3 of 7 missions and leaves 4, enough for
// another draw. The second leaves 1, fewer than the three needed, so the next pool starts.
TEST_F(ControllerFixture, ASevenMissionPoolRunsOutAtTheSecondClaim)
{
    Create();
    const std::vector<int> first = controller->CurrentMissionIds();
    CompleteAndClaim();
    EXPECT_EQ(CurrentPoolName(), "01_Introductory1");
    const std::vector<int> second = controller->CurrentMissionIds();
    for (int id : second)
        EXPECT_EQ(std::count(first.begin(), first.end(), id), 0) << "a used-up mission came back";
    // Only the claimed three are flagged. The three missions now being played stay unflagged until
    // their own claim.
    EXPECT_EQ(std::count(data.MissionCompletionStatus.begin(), data.MissionCompletionStatus.end(), true), 3);

    LogCapture log;
    CompleteAndClaim();
    EXPECT_TRUE(log.Contains("[MissionController] Current pool has run out of missions, starting a new pool..."));
    EXPECT_TRUE(log.Contains("[MissionController] Mission Pool [0] 01_Introductory1 completion count set to 1"));
    EXPECT_EQ(poolsCompleted, std::vector<std::string>{"01_Introductory1"});
    EXPECT_EQ(CurrentPoolName(), "02_Introductory2");
    // The flags now belong to the new pool, so the six set during the old one are gone.
    EXPECT_EQ(data.MissionCompletionStatus, std::vector<bool>(7, false));
    EXPECT_EQ(data.MissionRewardsClaimed, 2);
    EXPECT_EQ(data.MissionsCompleted, 6);
    EXPECT_EQ(missionsSkipped.size(), 6u);
    EXPECT_TRUE(missionsCompleted.empty()); // skips never report completion
}

TEST_F(ControllerFixture, AfterEveryPoolTheRepeatableOnesCycleInIdOrder)
{
    Create();
    std::vector<std::string> order{CurrentPoolName()};
    // Each pool lasts two claims, so 24 claims play through all twelve. The last of them starts a
    // thirteenth pool, which is why only the first twelve names are compared below.
    for (int claim = 0; claim < 24; ++claim) {
        CompleteAndClaim();
        // The name changes on every second claim, so recording changes alone gives one entry per
        // pool played.
        if (CurrentPoolName() != order.back())
            order.push_back(CurrentPoolName());
    }
    const std::vector<std::string> all(MissionController::MISSION_POOL_NAMES.begin(),
                                       MissionController::MISSION_POOL_NAMES.end());
    std::vector<std::string> firstRound(order.begin(), order.begin() + 12);
    EXPECT_EQ(firstRound, all);
    for (const std::string& name : all)
        EXPECT_EQ(Count(name), 1) << name;

    // The thirteenth pool onwards: the bonus pools in turn, counts 2, 2, 2, 3.
    const std::vector<std::pair<std::string, int>> expected = {
        {"06_Bonus1", 2}, {"09_Bonus2", 2}, {"12_Bonus3", 2}, {"06_Bonus1", 3}};
    // Each bonus pool enters with a count of 1 from the first round. After all three have reached
    // 2, the first comes up again and goes to 3.
    for (const auto& [pool, countAfter] : expected) {
        ASSERT_EQ(CurrentPoolName(), pool);
        CompleteAndClaim();
        CompleteAndClaim();
        EXPECT_EQ(Count(pool), countAfter) << pool;
    }
    EXPECT_EQ(CurrentPoolName(), "09_Bonus2");
}

TEST_F(ControllerFixture, NoRepeatablePoolIsAnErrorOnceAllAreDone)
{
    for (auto& [name, pool] : pools.byName)
        pool->Repeatable = false;
    Create();
    LogCapture log;
    // Index 3 is 04_Introductory4. The lack of repeatable pools is logged as an error, but the
    // count is still raised to 1.
    controller->IncrementMissionPoolCompletionCount(3);
    EXPECT_TRUE(log.Contains("[MissionController] There are no repeatable mission pools!"));
    EXPECT_EQ(Count("04_Introductory4"), 1);
    // Writes to the record behind the controller's back; the choice of the next pool reads the
    // counts from there when it is called.
    for (std::string_view name : MissionController::MISSION_POOL_NAMES)
        data.MissionPoolCompletionCount[std::string(name)] = 1;
    try {
        controller->GetNextMissionPoolID();
        // Reached only if nothing was thrown. The explicit try block is there so that the message
        // can be compared too, not just the type.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "[MissionController] Could not find any repeatable mission pools!");
    }
}

// A start reads the pool it plays and no other; any pool is read once, a missing one included.
TEST_F(ControllerFixture, PoolsAreReadWhenFirstNeededAndOnce)
{
    pools.byName.erase("06_Bonus1");
    // The list is shared because the loader is stored as a std::function and may be copied; each
    // copy still appends to the same list.
    auto reads = std::make_shared<std::vector<std::string>>();
    Create([reads, all = pools.Loader()](const std::string& path) {
        reads->push_back(path);
        return all(path);
    });
    EXPECT_EQ(*reads, std::vector<std::string>{"Missions/MissionPools/01_Introductory1"});
    ASSERT_NE(controller->MissionPoolAt(4), nullptr);
    // Equal pointers show that the second call returned the pool kept from the first and did not
    // load it again.
    EXPECT_EQ(controller->MissionPoolAt(4), controller->MissionPoolAt(4));
    // Index 5 is the erased 06_Bonus1. Its failed load is remembered as well, so two requests add
    // one entry to the reads below.
    EXPECT_EQ(controller->MissionPoolAt(5), nullptr);
    EXPECT_EQ(controller->MissionPoolAt(5), nullptr);
    EXPECT_EQ(*reads, (std::vector<std::string>{"Missions/MissionPools/01_Introductory1",
                                                "Missions/MissionPools/05_Easy", "Missions/MissionPools/06_Bonus1"}));
}

TEST_F(ControllerFixture, PoolChoiceSkipsSlotsThatFailedToLoad)
{
    pools.byName.erase("02_Introductory2");
    data.MissionPoolCompletionCount["01_Introductory1"] = 1;
    Create();
    // Index 0 has been completed once and index 1 has no pool behind it, so the first usable
    // choice is index 2.
    EXPECT_EQ(controller->GetNextMissionPoolID(), 2);
}

TEST_F(ControllerFixture, APoolWithTooFewMissionsIsNotStarted)
{
    // Two missions are one short of the three that are played at a time.
    pools.byName["02_Introductory2"] = CoinPool("02_Introductory2", 2);
    Create();
    const std::vector<int> before = controller->CurrentMissionIds();
    LogCapture log;
    controller->StartNewMissionPool(1);
    EXPECT_TRUE(log.Contains("[MissionController] Mission pool contains fewer than the minimum number of missions."));
    // The refusal comes before anything is changed: no start is reported for the second pool and
    // the missions in play stay as they were.
    EXPECT_EQ(poolsStarted, std::vector<std::string>{"01_Introductory1"});
    EXPECT_EQ(controller->CurrentMissionIds(), before);
}

TEST_F(ControllerFixture, RestoresPoolFlagsAndProgressFromTheRecord)
{
    pools.byName["05_Easy"] = CoinPool("05_Easy", 8, false, 5);
    data.MissionPoolName = "05_Easy";
    data.MissionCompletionStatus = {true, true, true, false, false, false, false, false};
    // Keys are mission indices and values are progress. Against a requirement of 5, mission 3 is
    // at 2/5, mission 4 is finished and mission 6 has not begun.
    data.CurrentMissions = {{3, 2}, {4, 5}, {6, 0}};
    LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains("[MissionController] Loaded mission pool: 4"));
    EXPECT_TRUE(log.Contains("[MissionController] Loaded mission: Collect {0} coins (05_Easy_4) (5/5)"));
    EXPECT_EQ(controller->CurrentMissionPoolId(), 4);
    EXPECT_EQ(controller->CurrentMissionIds(), (std::vector<int>{3, 4, 6}));
    // Missions 3, 4 and 6 are listed although they are in play, and 4 although it is complete,
    // because the list follows the flags and those change on a claim.
    EXPECT_EQ(controller->GetUncompletedMissionsInMissionPool(), (std::vector<int>{3, 4, 5, 6, 7}));
    const auto missions = controller->CurrentMissions();
    EXPECT_EQ(missions[0]->Progress(), 2);
    EXPECT_TRUE(missions[1]->IsComplete()); // saved at its requirement: complete without any event
    EXPECT_TRUE(missionsCompleted.empty());
    // Restoring only reads the record, so no save is requested.
    EXPECT_EQ(saves, 0);

    MissionController::DispatchMissionEvent(MissionEvent_CollectedCoin(1));
    EXPECT_EQ(missions[1]->Progress(), 5);
    // One coin moves mission 3 from 2 to 3 and mission 6 from 0 to 1, while the complete mission 4
    // keeps its 5.
    EXPECT_EQ(data.CurrentMissions, (MissionProgressMap{{3, 3}, {4, 5}, {6, 1}}));
    EXPECT_FALSE(controller->MissionRewardsAvailable());
    controller->SkipMission(*missions[0]);
    controller->SkipMission(*missions[2]);
    // Mission 4 was complete from the restore, so skipping the other two is enough to make the
    // rewards available.
    EXPECT_TRUE(controller->MissionRewardsAvailable());
}

TEST_F(ControllerFixture, AVanishedPoolIsReportedAndPlayGoesOnWithTheNextPool)
{
    data.MissionPoolName = "13_Retired";
    // With the first two pools already finished, the search for a replacement lands on the third.
    data.MissionPoolCompletionCount = {{"01_Introductory1", 1}, {"02_Introductory2", 1}};
    data.CurrentMissions = {{0, 1}};
    LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains("[MissionController] Failed to load mission pool! Exception: \n[MissionController] The "
                             "saved mission pool 13_Retired no longer exists in the game or has been renamed!"));
    EXPECT_EQ(CurrentPoolName(), "03_Introductory3");
    // The saved progress belonged to the vanished pool, so its single entry is dropped and three
    // missions are drawn afresh.
    EXPECT_EQ(controller->CurrentMissions().size(), 3u);
    EXPECT_EQ(saves, 1);
}

TEST_F(ControllerFixture, AShorterSavedFlagArrayIsWarnedAboutAndTheRestCanBeDrawnAgain)
{
    data = RecordWithMissions({{0, 0}, {1, 0}, {2, 0}}, 4);
    // All four saved flags are set, so whatever is still open must come from the positions the
    // record did not cover, which are 4, 5 and 6 of 7.
    data.MissionCompletionStatus = {true, true, true, true};
    LogCapture log;
    Create();
    EXPECT_TRUE(log.Contains(
        "[MissionController] Saved mission pool had fewer missions than the current version of the mission pool!"));
    EXPECT_EQ(controller->GetUncompletedMissionsInMissionPool(), (std::vector<int>{4, 5, 6}));
}

TEST_F(ControllerFixture, ExtraSavedFlagsAreIgnored)
{
    data = RecordWithMissions({{0, 0}}, 9);
    Create();
    // The record holds nine flags for a pool of seven missions; the status takes its length from
    // the pool.
    EXPECT_EQ(controller->CurrentMissionPoolCompletionStatus().size(), 7u);
}

TEST_F(ControllerFixture, CurrentMissionsKeepTheOrderTheyWereDrawnInThroughARestoreAndAStore)
{
    // The indices are deliberately out of numeric order, so a container that sorted its keys would
    // show up as 2, 4, 5.
    data = RecordWithMissions({{5, 0}, {2, 1}, {4, 0}}, 7);
    Create();
    EXPECT_EQ(controller->CurrentMissionIds(), (std::vector<int>{5, 2, 4}));
    controller->StoreMissionProgressInSaveState();
    EXPECT_EQ(data.CurrentMissions, (MissionProgressMap{{5, 0}, {2, 1}, {4, 0}}));
    // Shows that comparing two progress maps takes order into account. Without that, the
    // comparison above would pass for any order and prove nothing.
    EXPECT_NE(data.CurrentMissions, (MissionProgressMap{{2, 1}, {4, 0}, {5, 0}}));
}

TEST_F(ControllerFixture, AMissionIndexBeyondThePoolKeepsTheMissionsRestoredBeforeIt)
{
    // Index 40 does not exist in a pool of seven. Restoring goes entry by entry, so 1 and 5 are in
    // place by the time it fails, and the failure is logged instead of leaving the constructor.
    data = RecordWithMissions({{1, 0}, {5, 0}, {40, 0}}, 7);
    LogCapture log;
    Create();
    EXPECT_TRUE(log.AnyContaining("[MissionController] Failed to load in-progress missions! Exception: \n"));
    EXPECT_EQ(controller->CurrentMissionIds(), (std::vector<int>{1, 5}));
}

TEST_F(ControllerFixture, APoolThatFailedToLoadLeavesTheRecordUntouched)
{
    pools.byName.erase("01_Introductory1");
    data = RecordWithMissions({{1, 2}}, 7);
    // A full copy taken before Create lets the last check cover the whole record, so progress is
    // not lost merely because a pool could not be loaded.
    const MissionSaveData before = data;
    LogCapture log;
    Create();
    EXPECT_TRUE(log.AnyContaining("[MissionController] Failed to load mission pool completion status! Exception: \n"));
    EXPECT_TRUE(controller->CurrentMissions().empty());
    EXPECT_EQ(data, before);
}

TEST_F(ControllerFixture, DevelopmentKeys)
{
    Create();
    LogCapture log;
    // The claim key does nothing but log while missions are incomplete, so the reward counter is
    // still untouched here.
    controller->DEBUG_KeyPressed(MissionDebugKey::Keypad5);
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: Cannot claim mission rewards - missions are incomplete."));
    controller->DEBUG_KeyPressed(MissionDebugKey::L);
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: Checking mission progress..."));
    EXPECT_TRUE(log.Contains(controller->CurrentMissions()[2]->Objective + " (0/1)"));

    controller->DEBUG_KeyPressed(MissionDebugKey::Keypad8);
    EXPECT_EQ(missionsCompleted.size(), 3u);
    // This key reports each mission to both callbacks, in the same order, whereas SkipMission
    // reports a skip alone.
    EXPECT_EQ(missionsSkipped, missionsCompleted);
    EXPECT_EQ(data.MissionsCompleted, 3);
    controller->DEBUG_KeyPressed(MissionDebugKey::Keypad5);
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: Claiming mission rewards..."));
    EXPECT_EQ(data.MissionRewardsClaimed, 1);

    controller->DEBUG_KeyPressed(MissionDebugKey::Keypad0);
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: Starting initial mission pool..."));
    // The claim just before had used up three missions. Starting the first pool over clears their
    // flags again.
    EXPECT_EQ(data.MissionCompletionStatus, std::vector<bool>(7, false));
}

TEST_F(ControllerFixture, DebugMenuChoosesTheMissions)
{
    Create();
    const int savesBefore = saves;
    controller->DEBUG_SetMissions({6, 2, 4});
    std::vector<int> ids = controller->CurrentMissionIds();
    // Sorted before comparing, so the test does not depend on the order in which the chosen
    // missions end up.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(data.CurrentMissions.size(), 3u);
    // Replacing the whole set asks for one save, however many missions are chosen.
    EXPECT_EQ(saves, savesBefore + 1);

    LogCapture log;
    // The repeated 5 is taken once and 99 is reported and left out. Two missions remain, so a
    // choice made here may hold fewer than three.
    controller->DEBUG_SetMissions({5, 5, 99, 1});
    ids = controller->CurrentMissionIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 5}));
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: No mission 99 in this pool."));
}
