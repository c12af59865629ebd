/*
 * Exercises the conditions that decide whether a mission event counts, using a fake game whose
 * player, mode and gear are plain fields. Table-driven tests cover the conditions that compare a
 * run counter with bounds and those that need a player, and separate tests cover the order of
 * evaluation, levels, gear, traits and powerups. In most of them the event is tied to the game
 * with At, the game is put in a state, and Check or AssessCondition gives the verdict. Where a
 * lookup fails, the log is checked as well, because a false result alone would not tell a missing
 * player from a bound that was not met.
 */
#include "FakeGame.h"
#include "support/LogCapture.h"

#include "missions/framework/conditions/Conditions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace missions_test;
using testing_support::LogCapture;

namespace {

// One row: enable switches on and sets a condition, setCounter puts the player's run in a state,
// and expected is the verdict. Both functions run on fresh objects, so rows cannot affect each
// other.
struct RangeCase {
    const char* name;
    std::function<void(Conditions&)> enable;
    std::function<void(FakePlayer&)> setCounter;
    bool expected;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it a failure
// would print the struct's raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeConditions : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeConditions, ComparesTheRunCounterInclusively)
{
    const RangeCase& c = GetParam();
    FakeGame game;
    Conditions conditions;
    c.enable(conditions);
    c.setCounter(game.player);
    // The landing event is merely a carrier here: the conditions in the table read the player's
    // counters, not the event itself.
    EXPECT_EQ(conditions.Check(At(game, MissionEvent_PlayerLanded())), c.expected);
}

// The lambda at the end turns each row's name into the test's name, so names must be unique and
// use letters, digits or underscores. The first row leaves both bounds at their defaults, which
// are open, so a score of 123456 passes.
INSTANTIATE_TEST_SUITE_P(EveryRangeCondition, RangeConditions,
                         testing::Values(RangeCase{"ScoreBothOpen",
                                                   [](Conditions& c) { c.Score.EnableCondition = true; },
                                                   [](FakePlayer& p) { p.score = 123456; }, true},
                                         RangeCase{"ScoreExactlyFive",
                                                   [](Conditions& c) {
                                                       // Has to come before the switch is set, since it
                                                       // puts the whole condition back to its defaults,
                                                       // including being disabled.
                                                       c.Score = {};
                                                       c.Score.EnableCondition = true;
                                                       // Equal bounds ask for exactly one value: with both
                                                       // at 5, a score of 5 passes because each end is
                                                       // inclusive.
                                                       c.Score.ScoreThresholdMin = 5;
                                                       c.Score.ScoreThresholdMax = 5;
                                                   },
                                                   [](FakePlayer& p) { p.score = 5; }, true},
                                         RangeCase{"ScoreSixAgainstFive",
                                                   [](Conditions& c) {
                                                       c.Score.EnableCondition = true;
                                                       // A score of 6 meets the minimum but is one above
                                                       // the maximum, so the condition fails.
                                                       c.Score.ScoreThresholdMin = 5;
                                                       c.Score.ScoreThresholdMax = 5;
                                                   },
                                                   [](FakePlayer& p) { p.score = 6; }, false},
                                         RangeCase{"ScoreFourAgainstFive",
                                                   [](Conditions& c) {
                                                       c.Score.EnableCondition = true;
                                                       // The opposite side: a score of 4 is within the
                                                       // maximum but one short of the minimum.
                                                       c.Score.ScoreThresholdMin = 5;
                                                       c.Score.ScoreThresholdMax = 5;
                                                   },
                                                   [](FakePlayer& p) { p.score = 4; }, false},
                                         RangeCase{"SecondsAtMax",
                                                   [](Conditions& c) {
                                                       c.TimeSinceFirstJump.EnableCondition = true;
                                                       // Only the maximum is set, so the minimum stays
                                                       // open; exactly 30 seconds is still in time.
                                                       c.TimeSinceFirstJump.SecondsMax = 30;
                                                   },
                                                   [](FakePlayer& p) { p.realTimeSinceFirstJump = 30.0f; }, true},
                                         RangeCase{"SecondsPastMax",
                                                   [](Conditions& c) {
                                                       c.TimeSinceFirstJump.EnableCondition = true;
                                                       // The time is compared with its fraction: 30.01
                                                       // fails, though cut to whole seconds it would be 30
                                                       // and pass.
                                                       c.TimeSinceFirstJump.SecondsMax = 30;
                                                   },
                                                   [](FakePlayer& p) { p.realTimeSinceFirstJump = 30.01f; }, false},
                                         RangeCase{"SecondsAnyNegativeBoundIsOpen",
                                                   [](Conditions& c) {
                                                       c.TimeSinceFirstJump.EnableCondition = true;
                                                       // Any bound below zero means no bound, not just one
                                                       // special value. Taken literally, the maximum of -3
                                                       // would refuse 999 seconds.
                                                       c.TimeSinceFirstJump.SecondsMin = -0.5f;
                                                       c.TimeSinceFirstJump.SecondsMax = -3;
                                                   },
                                                   [](FakePlayer& p) { p.realTimeSinceFirstJump = 999; }, true},
                                         RangeCase{"JumpsAndDoubleJumpsBothHold",
                                                   [](Conditions& c) {
                                                       c.JumpsPerformed.EnableCondition = true;
                                                       // One condition with two counters: 10 jumps are at
                                                       // the maximum and 2 double jumps at the minimum, so
                                                       // both parts hold.
                                                       c.JumpsPerformed.JumpsMax = 10;
                                                       c.JumpsPerformed.DoubleJumpsMin = 2;
                                                   },
                                                   [](FakePlayer& p) {
                                                       p.totalJumps = 10;
                                                       p.totalDoubleJumps = 2;
                                                   },
                                                   true},
                                         RangeCase{"TooFewDoubleJumps",
                                                   [](Conditions& c) {
                                                       c.JumpsPerformed.EnableCondition = true;
                                                       c.JumpsPerformed.JumpsMax = 10;
                                                       // The 3 jumps are well within the limit, but 1
                                                       // double jump is below 2, and one failing part fails
                                                       // the whole condition.
                                                       c.JumpsPerformed.DoubleJumpsMin = 2;
                                                   },
                                                   [](FakePlayer& p) {
                                                       p.totalJumps = 3;
                                                       p.totalDoubleJumps = 1;
                                                   },
                                                   false},
                                         RangeCase{"PacifistNoKills",
                                                   [](Conditions& c) {
                                                       c.EnemiesKilled.EnableCondition = true;
                                                       // Zero is a real limit and not an open bound, so a
                                                       // single kill already breaks it.
                                                       c.EnemiesKilled.KillsMax = 0;
                                                   },
                                                   [](FakePlayer& p) { p.kills = 1; }, false},
                                         RangeCase{"CoinsBelowMin",
                                                   [](Conditions& c) {
                                                       c.CoinsCollected.EnableCondition = true;
                                                       // One coin short: 9 against a minimum of 10.
                                                       c.CoinsCollected.CoinsMin = 10;
                                                   },
                                                   [](FakePlayer& p) { p.currencyCollected = 9; }, false},
                                         RangeCase{"MissedCoinsWithin",
                                                   [](Conditions& c) {
                                                       c.CoinsMissed.EnableCondition = true;
                                                       // The passing side of a zero limit: nothing missed
                                                       // is still within a maximum of 0.
                                                       c.CoinsMissed.MissedCoinsMax = 0;
                                                   },
                                                   [](FakePlayer& p) { p.coinsMissed = 0; }, true},
                                         RangeCase{"PowerupsAboveMax",
                                                   [](Conditions& c) {
                                                       c.PowerupsCollected.EnableCondition = true;
                                                       // Three collected is one above the maximum, while
                                                       // the open minimum plays no part.
                                                       c.PowerupsCollected.PowerupsMax = 2;
                                                   },
                                                   [](FakePlayer& p) { p.powerupsCollected = 3; }, false},
                                         RangeCase{"MissedPowerupsAtMin",
                                                   [](Conditions& c) {
                                                       c.PowerupsMissed.EnableCondition = true;
                                                       // Reaching the minimum is enough, and the unset
                                                       // maximum does not turn 1 away.
                                                       c.PowerupsMissed.MissedPowerupsMin = 1;
                                                   },
                                                   [](FakePlayer& p) { p.powerupsMissed = 1; }, true}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

// The error is the message the condition has to log when the game has no player.
struct MissingPlayerCase {
    const char* name;
    std::function<void(Conditions&)> enable;
    const char* error;
};

void PrintTo(const MissingPlayerCase& c, std::ostream* os) { *os << c.name; }

class ConditionsWithoutPlayer : public testing::TestWithParam<MissingPlayerCase> {};

TEST_P(ConditionsWithoutPlayer, EvaluateFalseAndSayWhy)
{
    FakeGame game;
    // The game itself is present, so this differs from an event with no game at all, which is
    // covered further down.
    game.hasPlayer = false;
    Conditions conditions;
    GetParam().enable(conditions);
    // Must be created before Check, or the message would be logged before anything captures it.
    LogCapture log;
    EXPECT_FALSE(conditions.Check(At(game, MissionEvent_Periodic())));
    EXPECT_TRUE(log.Contains(GetParam().error)) << GetParam().error;
}

// The rows do no more than enable a condition. A counter condition with open bounds passes when
// there is a player, so the false result here comes from the missing player. The trait row expects
// a message about the skin, as that is what this condition looks up.
INSTANTIATE_TEST_SUITE_P(
    EveryPlayerCondition, ConditionsWithoutPlayer,
    testing::Values(
        MissingPlayerCase{"Score", [](Conditions& c) { c.Score.EnableCondition = true; },
                          "[Mission Condition - Score Threshold] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Coins", [](Conditions& c) { c.CoinsCollected.EnableCondition = true; },
                          "[Mission Condition - Coins Collected] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"CoinsMissed", [](Conditions& c) { c.CoinsMissed.EnableCondition = true; },
                          "[Mission Condition - Coins Missed] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Powerups", [](Conditions& c) { c.PowerupsCollected.EnableCondition = true; },
                          "[Mission Condition - Powerups Collected] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"PowerupsMissed", [](Conditions& c) { c.PowerupsMissed.EnableCondition = true; },
                          "[Mission Condition - Powerups Missed] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"ActivePowerups", [](Conditions& c) { c.ActivePowerups.EnableCondition = true; },
                          "[Mission Condition - Powerup Requirements] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Traits", [](Conditions& c) { c.TraitRequirements.EnableCondition = true; },
                          "[Mission Condition - Trait Requirements] Player skin could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Jumps", [](Conditions& c) { c.JumpsPerformed.EnableCondition = true; },
                          "[Mission Condition - Jumps Performed] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Kills", [](Conditions& c) { c.EnemiesKilled.EnableCondition = true; },
                          "[Mission Condition - Enemies Killed] Player could not be found. Evaluating FALSE."},
        MissingPlayerCase{"Seconds", [](Conditions& c) { c.TimeSinceFirstJump.EnableCondition = true; },
                          "[Mission Condition - Time Since First Jump] Player could not be found. Evaluating FALSE."}),
    [](const testing::TestParamInfo<MissingPlayerCase>& info) { return info.param.name; });

} // namespace

TEST(Conditions, AllDisabledPassEvenWithoutGameController)
{
    Conditions conditions;
    // The event is not tied to a game, which works because a disabled condition is passed over
    // before it looks anything up.
    EXPECT_TRUE(conditions.Check(MissionEvent_Periodic()));
}

TEST(Conditions, EvaluationStopsAtTheFirstFailingCondition)
{
    FakeGame game;
    game.hasPlayer = false;
    game.mode = GameMode::LEVEL;
    Conditions conditions;
    // Mode must be evaluated before score. If the order were turned round, or evaluation went on
    // after a failure, the missing player would be logged and the empty log check below would
    // fail.
    conditions.GameMode.EnableCondition = true; // fails: endless wanted
    conditions.Score.EnableCondition = true;    // would log the missing player
    LogCapture log;
    EXPECT_FALSE(conditions.Check(At(game, MissionEvent_Periodic())));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Conditions, ChallengeLevelExactOrAboveAndNeverInEndless)
{
    FakeGame game;
    Conditions conditions;
    conditions.ChallengeLevel.EnableCondition = true;
    conditions.ChallengeLevel.LevelSet = LevelSetIdentifier::Classic;
    conditions.ChallengeLevel.LevelNumber = 4;
    // Sets mode, set and level on every call, so no check depends on what the one before it left
    // behind.
    const auto passesOn = [&](GameMode mode, LevelSetIdentifier set, int level) {
        game.mode = mode;
        game.levelSet = set;
        game.levelNumber = level;
        return conditions.Check(At(game, MissionEvent_LevelCompleted()));
    };
    EXPECT_TRUE(passesOn(GameMode::LEVEL, LevelSetIdentifier::Classic, 4));
    EXPECT_FALSE(passesOn(GameMode::LEVEL, LevelSetIdentifier::Classic, 5));
    EXPECT_FALSE(passesOn(GameMode::LEVEL, LevelSetIdentifier::Wastelands, 4));
    // Set and number match here, so the refusal comes from the mode alone.
    EXPECT_FALSE(passesOn(GameMode::ENDLESS, LevelSetIdentifier::Classic, 4));
    // Turns the exact match into a minimum: with 4 asked for, level 7 passes and level 3 still
    // fails.
    conditions.ChallengeLevel.OrAbove = true;
    EXPECT_TRUE(passesOn(GameMode::LEVEL, LevelSetIdentifier::Classic, 7));
    EXPECT_FALSE(passesOn(GameMode::LEVEL, LevelSetIdentifier::Classic, 3));
}

TEST(Conditions, GenericCheckAsksModeAndLevelOnly)
{
    FakeGame game;
    // With no player, a score check would have to fail, so the passing results below show that the
    // score is not asked.
    game.hasPlayer = false;
    game.mode = GameMode::ENDLESS;
    game.levelSet = LevelSetIdentifier::Wastelands;
    game.levelNumber = 2;
    Conditions conditions;
    // The minimum of 1000 is there to make the condition one that could not pass if it were
    // evaluated.
    conditions.Score.EnableCondition = true; // ignored outside events
    conditions.Score.ScoreThresholdMin = 1000;
    EXPECT_TRUE(conditions.CheckGenericMissionConditions(game));
    // Set and number match the game, which is in endless mode. Check refuses that combination, as
    // the test above shows, but the generic check accepts it unless the mode condition is enabled
    // too.
    conditions.ChallengeLevel.EnableCondition = true;
    conditions.ChallengeLevel.LevelSet = LevelSetIdentifier::Wastelands;
    conditions.ChallengeLevel.LevelNumber = 2;
    // The level part does not itself ask for level mode.
    EXPECT_TRUE(conditions.CheckGenericMissionConditions(game));
    conditions.GameMode.EnableCondition = true;
    // Now level mode is wanted while the game is in endless mode, so the mode part fails although
    // the level part still matches.
    conditions.GameMode.GameMode = GameMode::LEVEL;
    EXPECT_FALSE(conditions.CheckGenericMissionConditions(game));
}

TEST(Conditions, GearWithOnlyAnyPassesWithoutLookups)
{
    FakeGame game;
    Conditions conditions;
    conditions.GearRequirements.EnableCondition = true;
    EXPECT_TRUE(conditions.Check(At(game, MissionEvent_GearEquipped())));
    // The fake game counts gear lookups. A requirement of ANY has nothing to compare, so it must
    // be settled without asking the game, and that is also why the next check can pass without
    // one.
    EXPECT_EQ(game.lookups, 0);
    EXPECT_TRUE(conditions.Check(MissionEvent_GearEquipped())); // no game controller needed either
}

TEST(Conditions, GearRarityAndItemIdRules)
{
    FakeGame game;
    game.equipped[CosmeticType::SKIN] = 1007;
    game.rarities[1007] = CosmeticRarity::TRANSCENDENT;
    // Assessed directly instead of through Conditions, so no other condition has a say in the
    // results.
    Condition_GearRequirements gear;
    gear.EnableCondition = true;
    // Built once and used throughout. Later changes to game still affect the results, so the event
    // refers to the game and does not hold a snapshot of it.
    const auto evt = At(game, MissionEvent_GearEquipped());

    // One match in the list is enough: the skin is TRANSCENDENT and need not be ETHEREAL as well.
    gear.SkinRarityCondition = {ConditionType::REQUIRED, {CosmeticRarity::ETHEREAL, CosmeticRarity::TRANSCENDENT}};
    EXPECT_TRUE(gear.AssessCondition(evt));
    // The same rarity under DISALLOWED turns the verdict round.
    gear.SkinRarityCondition = {ConditionType::DISALLOWED, {CosmeticRarity::TRANSCENDENT}};
    EXPECT_FALSE(gear.AssessCondition(evt));
    // Back to the default, which lets everything pass, so the checks that follow depend on item
    // ids.
    gear.SkinRarityCondition = {};

    // Item 1008 is not equipped yet, so the requirement fails until the accessory slot is filled
    // below.
    gear.AccessoryItemIDCondition = {ConditionType::REQUIRED, {1008}};
    EXPECT_FALSE(gear.AssessCondition(evt));
    game.equipped[CosmeticType::ACCESSORY] = 1008;
    EXPECT_TRUE(gear.AssessCondition(evt));
    // The accessory rule is still in force and met, so this failure comes from the effect slot.
    // The test has not filled that slot, so the result rests on what FakeGame reports for it by
    // default.
    gear.EffectItemIDCondition = {ConditionType::DISALLOWED, {300}};
    EXPECT_FALSE(gear.AssessCondition(evt));
    // Just the type differs from the failing rule above; the id stays at 300.
    gear.EffectItemIDCondition = {static_cast<ConditionType>(7), {300}}; // unknown types pass
    EXPECT_TRUE(gear.AssessCondition(evt));

    // An equipped item the catalogue does not know has no rarity: a required one is missing.
    game.equipped[CosmeticType::PLAYER_EFFECT] = 999;
    // The other rules pass at this point, the effect id rule because of its unknown type, so the
    // rarity rule alone decides.
    gear.EffectRarityCondition = {ConditionType::REQUIRED, {CosmeticRarity::HERO}};
    EXPECT_FALSE(gear.AssessCondition(evt));
}

TEST(Conditions, TraitAndPowerupRequirements)
{
    FakeGame game;
    game.player.skinTraits = {PlayerTraits::STRONG, PlayerTraits::SLOWMO};
    // The switch is not set on this object, nor on the powerups below: AssessCondition judges the
    // rules regardless of it.
    Condition_TraitRequirements traits;
    // All entries must hold together. STRONG is present and FAST absent, and the ANY entry for
    // SLOWMO has no influence.
    traits.TraitConditions = {{PlayerTraits::STRONG, ConditionType::REQUIRED},
                              {PlayerTraits::FAST, ConditionType::DISALLOWED},
                              {PlayerTraits::SLOWMO, ConditionType::ANY}};
    const auto evt = At(game, MissionEvent_Periodic());
    EXPECT_TRUE(traits.AssessCondition(evt));
    // Breaks just the DISALLOWED entry, while the other two still hold.
    game.player.skinTraits.push_back(PlayerTraits::FAST);
    EXPECT_FALSE(traits.AssessCondition(evt));

    LogCapture log;
    // The player is still there but has no skin, which gives the same false result and message as
    // having no player.
    game.player.hasSkin = false;
    EXPECT_FALSE(traits.AssessCondition(evt));
    EXPECT_TRUE(log.AnyContaining("Player skin could not be found"));

    Condition_ActivePowerups powerups;
    powerups.PowerupConditions = {{PowerupEnum::SHURIKENS, ConditionType::REQUIRED},
                                  {PowerupEnum::TRIPLE_JUMP, ConditionType::DISALLOWED}};
    // SUPER_SLOW_MO is named by no rule and does not get in the way; powerups beyond the required
    // ones are allowed.
    game.player.activePowerups = {PowerupEnum::SHURIKENS, PowerupEnum::SUPER_SLOW_MO};
    EXPECT_TRUE(powerups.AssessCondition(evt));
    // The required SHURIKENS are still active, so a met requirement does not make up for a
    // forbidden powerup.
    game.player.activePowerups.push_back(PowerupEnum::TRIPLE_JUMP);
    EXPECT_FALSE(powerups.AssessCondition(evt));
    // With nothing active the DISALLOWED rule is met, but the REQUIRED one is not, so an empty
    // list fails.
    game.player.activePowerups = {};
    EXPECT_FALSE(powerups.AssessCondition(evt));
}

TEST(Conditions, ModeConditionsWithoutGameControllerEvaluateFalse)
{
    Conditions conditions;
    // Unlike the disabled conditions, an enabled mode condition needs the game to read the mode
    // from. Without one it has to give false and log its own name, not throw or pass.
    conditions.GameMode.EnableCondition = true;
    LogCapture log;
    EXPECT_FALSE(conditions.Check(MissionEvent_Periodic()));
    EXPECT_TRUE(log.AnyContaining("[Mission Condition - Game Mode]"));
}
