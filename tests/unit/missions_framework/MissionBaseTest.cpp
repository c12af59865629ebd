/*
 * Tests the rules one mission applies to an event, without a controller: ReceiveTrigger first
 * considers reset triggers, then conditions and counting, and returns whether progress changed.
 * Missions are set up by hand, given an index and starting progress through Initialize, and fed
 * events that already point at a FakeGame. The cases cover resets at and above zero, completed
 * missions, and copies that must not share state with their source.
 */
#include "FakeGame.h"
#include "support/LogCapture.h"

#include "missions/framework/types/Mission_CollectCoinsWithinTimeframe.h"
#include "missions/framework/types/Mission_Jump.h"

#include <gtest/gtest.h>

using namespace missions_test;
using testing_support::LogCapture;

namespace {

// A jump mission that also resets on landing: counting and resetting on related events.
Mission_Jump JumpsWithoutLanding(int progress)
{
    Mission_Jump mission;
    mission.Objective = "Jump {0} times without landing";
    mission.Requirement = 10;
    mission.countSingleJumps = mission.countDoubleJumps = true;
    mission.ResetTriggers.PlayerLanded.EnableResetTrigger = true;
    // Starting progress is set here as if restored from a save, so a test can begin at any count,
    // even one above the requirement of 10.
    mission.Initialize(0, progress, nullptr);
    return mission;
}

} // namespace

TEST(MissionBase, ResetAboveZeroLogsAndDoesNotCountTheEvent)
{
    FakeGame game;
    Mission_Jump mission = JumpsWithoutLanding(3);
    // The same event class now both resets and counts, which brings out which of the two wins.
    mission.ResetTriggers.PlayerJumped.EnableResetTrigger = true;
    LogCapture log;
    EXPECT_TRUE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerJumped(1))));
    // Progress goes from 3 to 0 and not to 1: a reset that takes effect uses up the event.
    EXPECT_EQ(mission.Progress(), 0);
    EXPECT_TRUE(log.Contains("Jump {0} times without landing - Received RESET TRIGGER: "
                             "Tallowby::Missions::MissionEvent_PlayerJumped.\nProgress reset to 0/10"));
}

TEST(MissionBase, ResetAtZeroStillCountsTheSameEvent)
{
    FakeGame game;
    Mission_Jump mission = JumpsWithoutLanding(0);
    mission.ResetTriggers.PlayerJumped.EnableResetTrigger = true;
    LogCapture log;
    EXPECT_TRUE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerJumped(1))));
    // With progress already at 0 there is nothing to take back, so no reset is logged and the jump
    // goes on to be counted, giving 1/10.
    EXPECT_EQ(mission.Progress(), 1);
    EXPECT_FALSE(log.AnyContaining("RESET TRIGGER"));
    EXPECT_TRUE(log.Contains("Jump {0} times without landing - Updated progress: 1/10"));
}

TEST(MissionBase, ResetAtZeroClearsCountingState)
{
    FakeGame game;
    Mission_CollectCoinsWithinTimeframe mission;
    // The fake clock stays at 0, so a coin cannot fall out of the 60 second window by age. An
    // empty window after the failed level is therefore the work of the reset.
    mission.Timeframe = 60;
    mission.Requirement = 5;
    mission.ResetTriggers.LevelFailed.EnableResetTrigger = true;
    mission.Initialize(0, 0, nullptr);
    mission.ReceiveTrigger(At(game, MissionEvent_CollectedCoin(1)));
    // Progress was 1: a real reset. Then the window is empty, so a new coin counts from scratch.
    EXPECT_TRUE(mission.ReceiveTrigger(At(game, MissionEvent_LevelFailed())));
    EXPECT_EQ(mission.NumberOfValidCollects(), 0);
    mission.ReceiveTrigger(At(game, MissionEvent_CollectedCoin(1)));
    // A coin left over in the window would have made this 2.
    EXPECT_EQ(mission.Progress(), 1);
}

TEST(MissionBase, UnchangedProgressReportsNoChange)
{
    FakeGame game;
    Mission_Jump mission = JumpsWithoutLanding(2);
    LogCapture log;
    EXPECT_FALSE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerJumped(3)))); // triple jumps not counted
    EXPECT_FALSE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerDied())));
    EXPECT_TRUE(log.Lines().empty());
    // The fake game runs in ENDLESS mode, so requiring LEVEL blocks a single jump that would
    // otherwise count.
    mission.Conditions.GameMode.EnableCondition = true;
    mission.Conditions.GameMode.GameMode = GameMode::LEVEL;
    EXPECT_FALSE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerJumped(1))));
    EXPECT_EQ(mission.Progress(), 2);
}

TEST(MissionBase, CompleteMissionsIgnoreResetTriggersAndNeverBecomeIncomplete)
{
    FakeGame game;
    Mission_Jump mission = JumpsWithoutLanding(12); // restored with more than enough
    EXPECT_TRUE(mission.IsComplete());
    // Landing is an enabled reset trigger for this mission, but completion is checked first, so 12
    // does not drop to 0.
    EXPECT_FALSE(mission.ReceiveTrigger(At(game, MissionEvent_PlayerLanded())));
    EXPECT_EQ(mission.Progress(), 12);

    Mission_Jump skipped = JumpsWithoutLanding(4);
    EXPECT_FALSE(skipped.CheckProgressRequirementReached());
    // Skipping raises progress from 4 to the requirement of 10, so a skipped mission counts as
    // complete by the ordinary test.
    skipped.SkipMission();
    EXPECT_EQ(skipped.Progress(), 10);
    EXPECT_TRUE(skipped.IsComplete());
}

TEST(MissionBase, AWorkingCopyCarriesItsOwnState)
{
    FakeGame game;
    Mission_CollectCoinsWithinTimeframe asset;
    asset.Timeframe = 10;
    asset.Requirement = 3;
    // The copy is taken from a configured but uninitialized mission; index and progress are given
    // to the copy alone.
    std::unique_ptr<MissionBase> copy = asset.Clone();
    copy->Initialize(4, 0, nullptr);
    copy->ReceiveTrigger(At(game, MissionEvent_CollectedCoin(2)));
    EXPECT_EQ(copy->Progress(), 2);
    EXPECT_EQ(copy->MissionId(), 4);
    EXPECT_EQ(asset.NumberOfValidCollects(), 0);
    EXPECT_EQ(asset.Progress(), 0);
    // The copy's condition array points into the copy, not into the asset.
    copy->Conditions.Score.EnableCondition = true;
    // The fake player's score is 0, below the minimum of 1, so the copy's check fails. The source
    // has the condition switched off and still passes.
    copy->Conditions.Score.ScoreThresholdMin = 1;
    EXPECT_FALSE(copy->Conditions.Check(At(game, MissionEvent_CollectedCoin(1))));
    EXPECT_TRUE(asset.Conditions.Check(At(game, MissionEvent_CollectedCoin(1))));
}
