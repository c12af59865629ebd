/*
 * Plays events into single missions and checks the progress each type reports. The Played template
 * holds a mission and a fake game; a test sets the mission's parameters, changes the fake game's
 * clock, score, balance or player, then calls Send and compares the progress returned. State
 * carries over from one Send to the next, so the order of the lines in a test is part of what it
 * checks. A few tests skip Played and call the type factory, the static kill matchers or
 * AssessProgress directly.
 */
#include "FakeGame.h"
#include "support/LogCapture.h"

#include "missions/framework/MissionTypes.h"
#include "missions/framework/types/Mission_CollectCoinsWithinTimeframe.h"
#include "missions/framework/types/Mission_EndlessScore.h"
#include "missions/framework/types/Mission_EndlessScoreKillsOnly.h"
#include "missions/framework/types/Mission_Jump.h"
#include "missions/framework/types/Mission_KillEnemiesWithPattern.h"
#include "missions/framework/types/Mission_KillEnemiesWithinTimeframe.h"
#include "missions/framework/types/Mission_LetPowerupsExpire.h"
#include "missions/framework/types/Mission_OpenGearChest.h"
#include "missions/framework/types/Mission_SimultaneousPowerups.h"
#include "missions/framework/types/Mission_SlowTime.h"
#include "missions/framework/types/Mission_SpendCoins.h"
#include "missions/framework/types/Mission_TotalCoins.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace missions_test;
using testing_support::LogCapture;

namespace {

// Feeds events to one working copy the way the dispatcher does, at the fake game's clock.
template <typename M> struct Played {
    // Belongs to the same object as the mission, so tests can alter the world between two events.
    FakeGame game;
    M mission;

    // The default of 1000 lies above the progress reached in every test that uses it, so
    // completion plays no part there. Tests concerned with the requirement pass their own.
    explicit Played(int requirement = 1000)
    {
        mission.Requirement = requirement;
        // Tests set fields such as Timeframe or killPattern after this call, so these have to take
        // effect when an event arrives, not during Initialize.
        mission.Initialize(0, 0, nullptr);
    }

    // Takes the event by value, so the controller can be filled in on a copy. A negative time
    // leaves the clock where it was, while 0 is a real time that tests use.
    template <typename E> int Send(E evt, double at = -1)
    {
        if (at >= 0)
            game.now = at;
        // Must be set before the trigger is delivered, since missions read the clock, score and
        // balance through it. Setting it on each call also means that a Played returned by value
        // uses its own game.
        evt.GameController = &game;
        mission.ReceiveTrigger(evt);
        return mission.Progress();
    }
};

// Puts the death type first because most tests vary that; the event's constructor takes the enemy
// type first.
MissionEvent_EnemyDied Kill(DeathType how, EnemyType who = EnemyType::BASIC)
{
    return MissionEvent_EnemyDied(who, how);
}

} // namespace

TEST(MissionTypes, EveryTypeIsMadeByItsNameAndCopiesAsItsExactType)
{
    // A new mission type has to be added to the name list, and this count raised with it.
    ASSERT_EQ(MissionTypeNames().size(), 18u);
    for (std::string_view name : MissionTypeNames()) {
        std::unique_ptr<MissionBase> mission = CreateMissionOfType(name);
        ASSERT_NE(mission, nullptr) << name;
        EXPECT_EQ(mission->TypeName(), name);
        EXPECT_EQ(mission->Requirement, 1);
        // A clone made as some other mission type would report a different name here.
        EXPECT_EQ(mission->Clone()->TypeName(), name);
    }
    // An unknown name gives null, not an exception.
    EXPECT_EQ(CreateMissionOfType("Mission_Fly"), nullptr);
}

TEST(MissionTypes, CoinsWithinTimeframeAgeOutAndIgnorePauses)
{
    Played<Mission_CollectCoinsWithinTimeframe> p;
    p.mission.Timeframe = 10;
    EXPECT_EQ(p.Send(MissionEvent_CollectedCoin(1), 0), 1);
    EXPECT_EQ(p.Send(MissionEvent_CollectedCoin(1), 4), 2);
    EXPECT_EQ(p.Send(MissionEvent_CollectedCoin(1), 8), 3);
    // The window now starts at 10.5 - 10 = 0.5, so the coin from 0 drops out and those from 4 and
    // 8 remain.
    EXPECT_EQ(p.Send(MissionEvent_Periodic(), 10.5), 2);
    EXPECT_EQ(p.Send(MissionEvent_GamePaused(true), 11), 2);
    EXPECT_EQ(p.Send(MissionEvent_Periodic(), 40), 2); // nothing pruned while paused
    // The pause lasted from 11 to 71. Left alone, the stamps 4 and 8 would be far older than 71 -
    // 10 = 61 and both would be lost, so resuming moves them forward by the 60 seconds paused.
    EXPECT_EQ(p.Send(MissionEvent_GamePaused(false), 71), 2);
    // The stamp from 4 has become 4 + 60 = 64, and the one from 8 has become 68, which is the coin
    // still counted at 74.5.
    EXPECT_EQ(p.mission.OldestCollectTime(), 64.0);
    EXPECT_EQ(p.Send(MissionEvent_Periodic(), 74.5), 1); // 64 is now strictly older than 64.5
}

TEST(MissionTypes, DoubleCoinCountsTwoStampsAndResetEmptiesTheWindow)
{
    Played<Mission_CollectCoinsWithinTimeframe> p;
    p.mission.Timeframe = 5;
    // An empty window has no oldest stamp and reports NaN, which needs isnan because NaN compares
    // unequal even to itself.
    EXPECT_TRUE(std::isnan(p.mission.OldestCollectTime()));
    EXPECT_EQ(p.Send(MissionEvent_CollectedCoin(2), 1), 2);
    EXPECT_EQ(p.mission.NumberOfValidCollects(), 2);
    p.mission.ResetProgress();
    EXPECT_EQ(p.mission.NumberOfValidCollects(), 0);
    // The stamps from time 1 would still lie inside the 5-second window, so a reset that kept them
    // would give 3 here.
    EXPECT_EQ(p.Send(MissionEvent_CollectedCoin(1), 2), 1);
}

TEST(MissionTypes, KillsWithinTimeframeCountOnlyMatchingKills)
{
    Played<Mission_KillEnemiesWithinTimeframe> p;
    p.mission.Timeframe = 3;
    p.mission.requiredKillConfiguration.EnemyType = Mission_KillEnemies::RequiredEnemyType::MELEE;
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE, EnemyType::MELEE), 0), 1);
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE, EnemyType::RANGED), 1), 1);
    // Counts although it was a shuriken kill: only the enemy type was narrowed, and the kill type
    // was left at its default.
    EXPECT_EQ(p.Send(Kill(DeathType::SHURIKEN, EnemyType::MELEE), 2), 2);
    EXPECT_EQ(p.mission.OldestKillTime(), 0.0);
    // With a timeframe of 3 the window starts at 0.5, which drops the kill at 0 and keeps the one
    // at 2. At time 6 that one is gone too.
    EXPECT_EQ(p.Send(MissionEvent_Periodic(), 3.5), 1);
    EXPECT_EQ(p.Send(MissionEvent_Periodic(), 6), 0);
}

TEST(MissionTypes, KillMatchers)
{
    using RE = Mission_KillEnemies::RequiredEnemyType;
    using RK = Mission_KillEnemies::RequiredKillType;
    EXPECT_TRUE(Mission_KillEnemies::EnemyTypeMatches(RE::ANY, EnemyType::BASIC));
    EXPECT_FALSE(Mission_KillEnemies::EnemyTypeMatches(RE::MELEE, EnemyType::BASIC));
    EXPECT_FALSE(Mission_KillEnemies::EnemyTypeMatches(RE::RANGED, EnemyType::MELEE));
    EXPECT_TRUE(Mission_KillEnemies::EnemyTypeMatches(RE::RANGED, EnemyType::RANGED));
    // ANY covers these three death types and no others tested here: FRIENDLY_FIRE matches when
    // asked for by name, and UNDEFINED is refused.
    for (DeathType own : {DeathType::MELEE, DeathType::SHURIKEN, DeathType::MONKEY_COMPANION})
        EXPECT_TRUE(Mission_KillEnemies::KillTypeMatches(RK::ANY, own));
    EXPECT_FALSE(Mission_KillEnemies::KillTypeMatches(RK::ANY, DeathType::FRIENDLY_FIRE));
    EXPECT_FALSE(Mission_KillEnemies::KillTypeMatches(RK::ANY, DeathType::UNDEFINED));
    EXPECT_TRUE(Mission_KillEnemies::KillTypeMatches(RK::FRIENDLY_FIRE, DeathType::FRIENDLY_FIRE));
    EXPECT_FALSE(Mission_KillEnemies::KillTypeMatches(RK::SHURIKEN, DeathType::MELEE));
    try {
        // A value outside the enum raises an exception that names the number, rather than counting
        // as no match.
        Mission_KillEnemies::EnemyTypeMatches(static_cast<RE>(7), EnemyType::BASIC);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "[Mission_KillEnemies] RequiredEnemyType not found: 7");
    }
    EXPECT_THROW(Mission_KillEnemies::KillTypeMatches(static_cast<RK>(-1), DeathType::MELEE), std::invalid_argument);

    Played<Mission_KillEnemies> p;
    EXPECT_EQ(p.Send(Kill(DeathType::FRIENDLY_FIRE)), 0); // an enemy's stray bullet is not the player's kill
    EXPECT_EQ(p.Send(Kill(DeathType::MONKEY_COMPANION)), 1);
}

TEST(MissionTypes, KillPatternFollowsTheSequenceAndStartsOver)
{
    using RK = Mission_KillEnemies::RequiredKillType;
    const auto patternMission = [] {
        Played<Mission_KillEnemiesWithPattern> p(3);
        // The first member of each step is left empty, and the BASIC enemy that Kill sends by
        // default satisfies it. The requirement of 3 passed above equals the number of steps,
        // which avoids the correction tested further down.
        p.mission.killPattern = {{{}, RK::MELEE}, {{}, RK::SHURIKEN}, {{}, RK::MELEE}};
        return p;
    };
    auto p = patternMission();
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE)), 1);
    // A shuriken kill was due, but this melee kill fits the first step, so progress reads 1 and
    // not 0. The shuriken kill after it therefore brings 2.
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE)), 1);
    EXPECT_EQ(p.Send(Kill(DeathType::SHURIKEN)), 2);
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE)), 3);

    auto q = patternMission();
    // A kill that does not fit the first step leaves the sequence unstarted.
    EXPECT_EQ(q.Send(Kill(DeathType::SHURIKEN)), 0);
    EXPECT_EQ(q.Send(Kill(DeathType::MELEE)), 1);
}

TEST(MissionTypes, KillPatternRequirementFollowsThePattern)
{
    Played<Mission_KillEnemiesWithPattern> p(5);
    p.mission.killPattern = {{}, {}};
    LogCapture log;
    p.Send(Kill(DeathType::MELEE));
    // The requirement was 5 but the pattern has two steps, so handling the first event replaces it
    // with 2 and logs the mismatch.
    EXPECT_EQ(p.mission.Requirement, 2);
    EXPECT_TRUE(log.AnyContaining("[Mission_KillEnemiesWithPattern] Mission Requirement does not match"));
}

TEST(MissionTypes, JumpCountsOnlyTheChosenKinds)
{
    Played<Mission_Jump> p;
    p.mission.countDoubleJumps = true;
    p.Send(MissionEvent_PlayerJumped(1));
    p.Send(MissionEvent_PlayerJumped(2));
    // Of the jump counts 1, 2 and 3 only the 2 is counted, as just countDoubleJumps is on.
    EXPECT_EQ(p.Send(MissionEvent_PlayerJumped(3)), 1);
    LogCapture log;
    // A jump count outside 1 to 3 is logged and leaves progress alone.
    EXPECT_EQ(p.Send(MissionEvent_PlayerJumped(4)), 1);
    EXPECT_TRUE(log.Contains("[Mission_DoubleJump] Unexpected jump count: 4"));
}

TEST(MissionTypes, SlowTimeAccumulatesAndDropsTheExcess)
{
    Played<Mission_SlowTime> p;
    p.mission.requiredDuration = 2;
    EXPECT_EQ(p.Send(MissionEvent_SlowMo(1.5f)), 0);
    // 1.5 + 1.5 = 3 seconds passes the required 2, which counts once and discards the extra
    // second.
    EXPECT_EQ(p.Send(MissionEvent_SlowMo(1.5f)), 1);
    // Five seconds in one event still count once, not twice. Nothing is carried over, or the 1.5
    // seconds sent next would already make a third.
    EXPECT_EQ(p.Send(MissionEvent_SlowMo(5.0f)), 2);
    EXPECT_EQ(p.Send(MissionEvent_SlowMo(1.5f)), 2);
    p.mission.ResetProgress(); // clears the accumulated 1.5 s too
    // Had the reset kept the earlier 1.5 seconds, the sum would be 3 and progress 1.
    EXPECT_EQ(p.Send(MissionEvent_SlowMo(1.5f)), 0);
}

TEST(MissionTypes, SpendAndTotalCoins)
{
    Played<Mission_SpendCoins> spend;
    // The second argument is the change in balance: a gain of 50 is no spending, while the -30
    // below adds 30.
    EXPECT_EQ(spend.Send(MissionEvent_CurrencyBalanceUpdated(150, 50)), 0);
    EXPECT_EQ(spend.Send(MissionEvent_CurrencyBalanceUpdated(120, -30)), 30);

    Played<Mission_TotalCoins> total(500);
    total.game.balance = 600;
    // Progress follows the balance instead of adding up. This event brings its own balance of 420,
    // which is used in place of the game's 600; the events below read the game's balance, and
    // progress can fall, as the drop to 10 shows.
    EXPECT_EQ(total.Send(MissionEvent_CurrencyBalanceUpdated(420, -80)), 420);
    EXPECT_EQ(total.Send(MissionEvent_NewMissionsStarted()), 600);
    EXPECT_TRUE(total.mission.CheckProgressRequirementReached());
    total.game.balance = 10;
    EXPECT_EQ(total.Send(MissionEvent_ReturnedToTitle()), 10);
}

TEST(MissionTypes, EndlessScoreSumsRunsAndCountsOnlyAfterARunStarted)
{
    Played<Mission_EndlessScore> p;
    p.game.player.score = 300;
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 0); // no run seen yet
    p.game.player.score = 0;
    p.Send(MissionEvent_EndlessStarted());
    p.game.player.score = 120;
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 120);
    p.game.player.score = 250;
    // The score is a running total for the run, so 120 followed by 250 gives 250, not 370. Ending
    // the run keeps that amount as the base for the next one.
    EXPECT_EQ(p.Send(MissionEvent_EndlessEnded()), 250);
    p.game.player.score = 999;
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 250); // the run is over
    p.game.player.score = 0;
    p.Send(MissionEvent_EndlessStarted());
    p.game.player.score = 100;
    // A pause also updates progress: 250 from the first run plus 100 from the second makes 350.
    EXPECT_EQ(p.Send(MissionEvent_GamePaused(true)), 350);
    p.game.mode = GameMode::LEVEL;
    p.game.player.score = 200;
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 350);
}

TEST(MissionTypes, EndlessScoreOfOneRunWithTheSessionResetTrigger)
{
    Played<Mission_EndlessScore> p;
    p.mission.ResetTriggers.NewSessionStarted.EnableResetTrigger = true;
    p.Send(MissionEvent_EndlessStarted());
    p.game.player.score = 400;
    EXPECT_EQ(p.Send(MissionEvent_EndlessEnded()), 400);
    // The enabled trigger clears progress when the new session starts, so the second run counts
    // alone: 150 below, where the sum would have been 550.
    EXPECT_EQ(p.Send(MissionEvent_NewSessionStarted()), 0);
    p.game.player.score = 0;
    p.Send(MissionEvent_EndlessStarted());
    p.game.player.score = 150;
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 150);
}

TEST(MissionTypes, EndlessScoreKillsOnlyCountsEndlessKills)
{
    Played<Mission_EndlessScoreKillsOnly> p;
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE)), 75);
    p.game.mode = GameMode::LEVEL;
    // The same kill in a level adds nothing; otherwise progress would be 150.
    EXPECT_EQ(p.Send(Kill(DeathType::MELEE)), 75);
}

TEST(MissionTypes, OpenGearChestHonoursValidTypesAndRewardChests)
{
    Played<Mission_OpenGearChest> p;
    p.mission.validChests = {ChestType::SILVER, ChestType::GOLD};
    // GOLD is on the list, but reward chests are refused until allowRewards is switched on below.
    // The BRONZE chest fails the other way round: it was bought, but its type is not listed.
    EXPECT_EQ(p.Send(MissionEvent_GearChestOpened(ChestType::GOLD, ChestSource::REWARD)), 0);
    EXPECT_EQ(p.Send(MissionEvent_GearChestOpened(ChestType::BRONZE, ChestSource::PURCHASED)), 0);
    EXPECT_EQ(p.Send(MissionEvent_GearChestOpened(ChestType::SILVER, ChestSource::PURCHASED)), 1);
    p.mission.allowRewards = true;
    EXPECT_EQ(p.Send(MissionEvent_GearChestOpened(ChestType::GOLD, ChestSource::REWARD)), 2);
}

TEST(MissionTypes, CollectPowerupsOfOneKind)
{
    Played<Mission_CollectPowerups> p;
    p.mission.requiredPowerupType = Mission_CollectPowerups::RequiredPowerupType::SHURIKENS;
    EXPECT_EQ(p.Send(MissionEvent_CollectedPowerup(PowerupEnum::TRIPLE_JUMP)), 0);
    EXPECT_EQ(p.Send(MissionEvent_CollectedPowerup(PowerupEnum::SHURIKENS)), 1);
    p.mission.requiredPowerupType = static_cast<Mission_CollectPowerups::RequiredPowerupType>(8);
    // The exception for an unknown required type passes out through ReceiveTrigger to the caller.
    EXPECT_THROW(p.Send(MissionEvent_CollectedPowerup(PowerupEnum::SHURIKENS)), std::invalid_argument);
}

TEST(MissionTypes, LetPowerupsExpireCountsOnlyUnusedOnes)
{
    Played<Mission_LetPowerupsExpire> p;
    p.mission.requiredPowerupType = Mission_CollectPowerups::RequiredPowerupType::SHURIKENS;
    EXPECT_EQ(p.Send(MissionEvent_PowerupExpired(PowerupEnum::SHURIKENS)), 0); // never collected
    p.Send(MissionEvent_CollectedPowerup(PowerupEnum::SHURIKENS));
    p.game.player.kills = 1;
    // Collecting the powerup notes the kill count, then 0. The count is 1 by the time it expires,
    // so the powerup was used and does not count.
    EXPECT_EQ(p.Send(MissionEvent_PowerupExpired(PowerupEnum::SHURIKENS)), 0);
    p.Send(MissionEvent_CollectedPowerup(PowerupEnum::SHURIKENS));
    // The second collection took 1 as its starting count and no kill followed, so this one expired
    // unused.
    EXPECT_EQ(p.Send(MissionEvent_PowerupExpired(PowerupEnum::SHURIKENS)), 1);
    // Slow motion and triple jump are used by double jumps.
    p.mission.requiredPowerupType = Mission_CollectPowerups::RequiredPowerupType::ANY;
    p.Send(MissionEvent_CollectedPowerup(PowerupEnum::SUPER_SLOW_MO));
    p.game.player.totalDoubleJumps = 4;
    EXPECT_EQ(p.Send(MissionEvent_PowerupExpired(PowerupEnum::SUPER_SLOW_MO)), 1);
}

TEST(MissionTypes, SimultaneousPowerupsCountTicksWithEnoughActive)
{
    Played<Mission_SimultaneousPowerups> p;
    p.mission.requiredSimultaneousPowerups = 2;
    p.game.player.activePowerups = {PowerupEnum::SHURIKENS};
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 0);
    p.game.player.activePowerups = {PowerupEnum::SHURIKENS, PowerupEnum::TRIPLE_JUMP};
    // Progress rises by one per tick, however many powerups are active, once at least two are.
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 1);
    p.mission.powerupConditions.EnableCondition = true;
    p.mission.powerupConditions.PowerupConditions = {{PowerupEnum::SUPER_SLOW_MO, ConditionType::REQUIRED}};
    // Two are still active, but the condition now demands SUPER_SLOW_MO, which is not among them.
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 1);
    p.game.hasPlayer = false;
    // A tick without a player has to be survived and leaves progress as it was.
    EXPECT_EQ(p.Send(MissionEvent_Periodic()), 1);
}

TEST(MissionTypes, SimpleCountersCountEveryEventOfTheirList)
{
    for (auto [type, evt] : std::vector<std::pair<std::string_view, MissionEventKind>>{
             {"Mission_CompleteLevels", MissionEventKind::LevelCompleted},
             {"Mission_Die", MissionEventKind::PlayerDied},
             {"Mission_EquipGear", MissionEventKind::GearEquipped},
             {"Mission_EquipGear", MissionEventKind::NewMissionsStarted}}) {
        std::unique_ptr<MissionBase> mission = CreateMissionOfType(type);
        mission->Requirement = 10;
        EXPECT_TRUE(mission->TriggerTypes().Contains(evt)) << type;
        // Calls AssessProgress directly, past ReceiveTrigger, with a PlayerDied event for each
        // type. It turns 3 into 4 even for types that list other events, so these counters do not
        // look at the event's kind: choosing events is left to TriggerTypes, checked just above.
        EXPECT_EQ(mission->AssessProgress(MissionEvent_PlayerDied(), 3), 4) << type;
    }
}
