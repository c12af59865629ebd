/*
 * Checks how mission pools written as JSON become MissionPool objects, and how a pool that breaks
 * the rules is refused. Most tests hand JSON text straight to MissionPoolReader::ReadPool together
 * with a pool path, which comes back at the front of error messages. One test reads a full pool,
 * another a minimal one for its defaults, and a table of malformed pools pins the exact text of
 * the MissionAssetError. The last test goes through MissionPoolAssets, which finds files under a
 * root directory and turns a failure into a null result and a log line instead of an exception.
 */
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "missions/framework/MissionPoolReader.h"
#include "missions/framework/types/Mission_KillEnemiesWithinTimeframe.h"
#include "missions/framework/types/Mission_OpenGearChest.h"
#include "missions/framework/types/Mission_SimultaneousPowerups.h"

#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Tallowby::Missions;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Serves two tests: the field-by-field read below and, written to disk, the load through
// MissionPoolAssets. The mission order matters because the assertions pick missions by index and
// cast them to a concrete type. Some fields are left out on purpose, such as ScoreThresholdMax and
// AccessoryRarityCondition, since their defaults are asserted too.
const char* const FULL_POOL = R"({
  "UniqueID": "08_Hard1",
  "Repeatable": false,
  "CanSkipMissions": false,
  "CostToSkipOneMission": 250,
  "Missions": [
    {
      "Type": "Mission_KillEnemiesWithinTimeframe",
      "UniqueID": "hard_streak",
      "Icon": "UI/Missions/Icons/Streak",
      "Objective": "Kill {0} ranged enemies within 10 seconds",
      "Requirement": 4,
      "requiredKillConfiguration": { "EnemyType": "RANGED", "KillType": "ANY" },
      "Timeframe": 10,
      "ResetTriggers": ["NewSessionStarted", "LevelFailed"],
      "Conditions": {
        "GameMode": { "GameMode": "LEVEL" },
        "ChallengeLevel": { "LevelSet": "Wastelands", "LevelNumber": 3, "OrAbove": true },
        "Score": { "ScoreThresholdMin": 100, "EnableCondition": false },
        "GearRequirements": {
          "SkinRarityCondition": { "ConditionType": "REQUIRED", "GearRarities": ["ETHEREAL", "TRANSCENDENT"] },
          "EffectItemIDCondition": { "ConditionType": "DISALLOWED", "IDs": [300] }
        },
        "TraitRequirements": { "TraitConditions": [ { "Trait": "STRONG", "ConditionType": "REQUIRED" } ] },
        "ActivePowerups": { "PowerupConditions": [ { "Powerup": "SHURIKENS", "ConditionType": "DISALLOWED" } ] }
      },
      "Rewards": { "CoinReward": 300, "GearRewards": [1007] },
      "OtherSettings": { "ShowRetryButtonOnLevelComplete": true, "onMissionCardClickedPrimaryAction": "LEVEL" }
    },
    {
      "Type": "Mission_OpenGearChest", "UniqueID": "hard_chest", "Requirement": 2,
      "validChests": ["SILVER", "GOLD"], "allowRewards": true
    },
    {
      "Type": "Mission_SimultaneousPowerups", "UniqueID": "hard_powerups", "Requirement": 10,
      "requiredSimultaneousPowerups": 2,
      "powerupConditions": { "PowerupConditions": [ { "Powerup": "TRIPLE_JUMP", "ConditionType": "REQUIRED" } ] }
    }
  ]
})";

} // namespace

TEST(MissionPoolReader, ReadsEveryFieldOfAPool)
{
    // The JSON comes from the first argument, so no file has to exist at the path given here.
    std::unique_ptr<MissionPool> pool = MissionPoolReader::ReadPool(FULL_POOL, "Missions/MissionPools/08_Hard1");
    EXPECT_EQ(pool->UniqueID, "08_Hard1");
    EXPECT_FALSE(pool->Repeatable);
    EXPECT_FALSE(pool->CanSkipMissions);
    EXPECT_EQ(pool->CostToSkipOneMission, 250);
    // ASSERT rather than EXPECT, because indexing the list below would be undefined if fewer
    // missions had been read.
    ASSERT_EQ(pool->Missions.size(), 3u);

    // Casting to a reference throws std::bad_cast when the reader made another type, so a wrong
    // "Type" mapping fails here rather than giving misleading field mismatches.
    const auto& streak = dynamic_cast<const Mission_KillEnemiesWithinTimeframe&>(*pool->Missions[0]);
    EXPECT_EQ(streak.UniqueID, "hard_streak");
    EXPECT_EQ(streak.Icon(), "UI/Missions/Icons/Streak");
    EXPECT_EQ(streak.Requirement, 4);
    EXPECT_EQ(streak.Timeframe, 10.0f);
    EXPECT_EQ(streak.requiredKillConfiguration.EnemyType, Mission_KillEnemies::RequiredEnemyType::RANGED);
    // The JSON holds a list of trigger names, while the mission holds one switch per trigger.
    // Names in the list turn their switch on, and PlayerLanded, which is not listed, stays off.
    EXPECT_TRUE(streak.ResetTriggers.NewSessionStarted.EnableResetTrigger);
    EXPECT_TRUE(streak.ResetTriggers.LevelFailed.EnableResetTrigger);
    EXPECT_FALSE(streak.ResetTriggers.PlayerLanded.EnableResetTrigger);
    const Conditions& c = streak.Conditions;
    // The JSON never sets EnableCondition for GameMode: writing a condition block is enough to
    // switch it on.
    EXPECT_TRUE(c.GameMode.EnableCondition);
    EXPECT_EQ(c.GameMode.GameMode, GameMode::LEVEL);
    EXPECT_EQ(c.ChallengeLevel.LevelSet, LevelSetIdentifier::Wastelands);
    EXPECT_TRUE(c.ChallengeLevel.OrAbove);
    // An explicit EnableCondition of false wins over the block being present, yet the other fields
    // are still read: the minimum is 100, and the maximum, which is absent, keeps its default of
    // -1.
    EXPECT_FALSE(c.Score.EnableCondition);
    EXPECT_EQ(c.Score.ScoreThresholdMin, 100);
    EXPECT_EQ(c.Score.ScoreThresholdMax, -1);
    EXPECT_FALSE(c.CoinsCollected.EnableCondition);
    EXPECT_EQ(c.GearRequirements.SkinRarityCondition.GearRarities.size(), 2u);
    EXPECT_EQ(c.GearRequirements.EffectItemIDCondition.ConditionType, ConditionType::DISALLOWED);
    EXPECT_EQ(c.GearRequirements.AccessoryRarityCondition.ConditionType, ConditionType::ANY);
    EXPECT_EQ(c.TraitRequirements.TraitConditions[0].Trait, PlayerTraits::STRONG);
    EXPECT_EQ(c.ActivePowerups.PowerupConditions[0].Powerup, PowerupEnum::SHURIKENS);
    EXPECT_EQ(streak.Rewards.CoinReward, 300);
    EXPECT_EQ(streak.Rewards.GearRewards, std::vector<int>{1007});
    EXPECT_TRUE(streak.OtherSettings.ShowRetryButtonOnLevelComplete);
    EXPECT_EQ(streak.OtherSettings.onMissionCardClickedPrimaryAction, OtherSettings::OnMissionCardClickedAction::LEVEL);

    const auto& chest = dynamic_cast<const Mission_OpenGearChest&>(*pool->Missions[1]);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(chest.validChests, (std::vector<ChestType>{ChestType::SILVER, ChestType::GOLD}));
    EXPECT_TRUE(chest.allowRewards);
    const auto& powerups = dynamic_cast<const Mission_SimultaneousPowerups&>(*pool->Missions[2]);
    EXPECT_EQ(powerups.requiredSimultaneousPowerups, 2);
    // The block a mission type has for itself follows the same rule as the shared conditions:
    // being present turns it on.
    EXPECT_TRUE(powerups.powerupConditions.EnableCondition);
}

// Type and UniqueID are the only fields given for the mission, and the pool itself names none but
// Missions, so even the pool's own UniqueID may be left out. Changing a default in the pool or
// mission classes changes what existing assets mean, and this test is where that shows.
TEST(MissionPoolReader, AbsentFieldsKeepTheirDefaults)
{
    auto pool = MissionPoolReader::ReadPool(R"({"Missions": [{"Type": "Mission_Die", "UniqueID": "d"}]})", "p");
    EXPECT_TRUE(pool->Repeatable);
    EXPECT_TRUE(pool->CanSkipMissions);
    EXPECT_EQ(pool->CostToSkipOneMission, 100);
    EXPECT_EQ(pool->Missions[0]->Requirement, 1);
    EXPECT_EQ(pool->Missions[0]->Rewards.CoinReward, 0);
    EXPECT_EQ(pool->Missions[0]->OtherSettings.onMissionCardClickedPrimaryAction,
              OtherSettings::OnMissionCardClickedAction::UNDEFINED);
}

// One row of the table below. The name becomes part of the test's name, and the message holds just
// the part after the pool path, which the test puts in front.
struct MalformedCase {
    const char* name;
    // Held as std::string because JumpMission builds its text at run time; the other two members
    // point at string literals.
    std::string json;
    const char* message;
};

// A pool of one jump mission with the given extra fields.
std::string JumpMission(const std::string& fields)
{
    // The fixed text ends in a comma, so the fields must not be empty and must not end in a comma
    // themselves. Passing "Requirement": 0 gives one mission object with Type, UniqueID and
    // Requirement.
    return R"({"Missions": [{"Type": "Mission_Jump", "UniqueID": "j", )" + fields + "}]}";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedPools : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedPools, NameTheFileAndTheField)
{
    try {
        MissionPoolReader::ReadPool(GetParam().json, "Missions/MissionPools/05_Easy");
        // Reached when no exception was thrown; without it a pool that is wrongly accepted would
        // pass the test.
        FAIL() << "accepted";
    } catch (const MissionAssetError& error) {
        // Compares the whole message, so the path, the location and the wording are all fixed. A
        // missing type reads "Missions/MissionPools/05_Easy: Missions[0].Type: missing".
        EXPECT_EQ(std::string(error.what()), std::string("Missions/MissionPools/05_Easy: ") + GetParam().message);
    }
}

// Locations are dotted field names with zero-based list indexes, so the second entry of
// ResetTriggers is Missions[0].ResetTriggers[1]. ZeroTimeframe and EmptyKillPattern omit their
// field altogether: the default is what fails, which makes those fields mandatory in practice.
// Enum errors list the accepted names in order, so adding a value to such an enum means updating
// the text here. The lambda at the end turns each name into a test name suffix, hence names must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPools,
    testing::Values(
        MalformedCase{"NotAnObject", "[1, 2]", "(top level): expected an object"},
        MalformedCase{"WrongPoolFieldType", R"({"Repeatable": "yes"})", "Repeatable: expected true or false"},
        MalformedCase{"UnknownPoolField", R"({"Repetable": true})", "Repetable: unknown field"},
        MalformedCase{"MissionsNotArray", R"({"Missions": {}})", "Missions: expected an array"},
        MalformedCase{"UnknownType", R"({"Missions": [{"Type": "Mission_Fly", "UniqueID": "f"}]})",
                      "Missions[0].Type: \"Mission_Fly\" is not a mission type"},
        MalformedCase{"MissingType", R"({"Missions": [{"UniqueID": "f"}]})", "Missions[0].Type: missing"},
        MalformedCase{"MissingId", R"({"Missions": [{"Type": "Mission_Die"}]})", "Missions[0].UniqueID: missing"},
        MalformedCase{
            "DuplicateId",
            R"({"Missions": [{"Type": "Mission_Die", "UniqueID": "a"}, {"Type": "Mission_Die", "UniqueID": "a"}]})",
            "Missions[1].UniqueID: \"a\" is used by another mission of the pool"},
        MalformedCase{"ZeroTimeframe",
                      R"({"Missions": [{"Type": "Mission_CollectCoinsWithinTimeframe", "UniqueID": "t"}]})",
                      "Missions[0].Timeframe: must be greater than 0"},
        MalformedCase{"EmptyKillPattern",
                      R"({"Missions": [{"Type": "Mission_KillEnemiesWithPattern", "UniqueID": "k"}]})",
                      "Missions[0].killPattern: must list at least one kill"},
        MalformedCase{"ZeroRequirement", JumpMission(R"("Requirement": 0)"),
                      "Missions[0].Requirement: must be at least 1"},
        MalformedCase{"FractionalRequirement", JumpMission(R"("Requirement": 2.5)"),
                      "Missions[0].Requirement: expected an integer"},
        MalformedCase{"ParameterOfAnotherType", JumpMission(R"("Timeframe": 5)"),
                      "Missions[0].Timeframe: unknown field"},
        MalformedCase{"UnknownResetTrigger", JumpMission(R"("ResetTriggers": ["PlayerLanded", "Sneezed"])"),
                      "Missions[0].ResetTriggers[1]: unknown value \"Sneezed\" (expected one of NewSessionStarted, "
                      "LevelCompleted, LevelFailed, ReturnedToTitle, PlayerJumped, PlayerLanded)"},
        MalformedCase{"UnknownCondition", JumpMission(R"("Conditions": {"Height": {}})"),
                      "Missions[0].Conditions.Height: unknown field"},
        MalformedCase{"ConditionFieldTypo", JumpMission(R"("Conditions": {"Score": {"ScoreMin": 5}})"),
                      "Missions[0].Conditions.Score.ScoreMin: unknown field"},
        MalformedCase{"BadEnumValue", JumpMission(R"("Conditions": {"GameMode": {"GameMode": "ARCADE"}})"),
                      "Missions[0].Conditions.GameMode.GameMode: unknown value \"ARCADE\" (expected one of ENDLESS, "
                      "LEVEL)"},
        MalformedCase{"EnumAsNumber", JumpMission(R"("Conditions": {"ChallengeLevel": {"LevelSet": 1}})"),
                      "Missions[0].Conditions.ChallengeLevel.LevelSet: expected a name"},
        MalformedCase{"BadTraitInList",
                      JumpMission(R"("Conditions": {"TraitRequirements": {"TraitConditions": [{"Trait": "SHY"}]}})"),
                      "Missions[0].Conditions.TraitRequirements.TraitConditions[0].Trait: unknown value \"SHY\" "
                      "(expected one of FAST, SLOW, HEAVY, LIGHT, LUCKY, STRONG, SLOWMO, GOLDDIGGER, WARMONGER, "
                      "EXTRA_LIFE, POOR, BIG_BONED)"},
        MalformedCase{"BadItemId", JumpMission(R"("Rewards": {"GearRewards": [1007, "chains"]})"),
                      "Missions[0].Rewards.GearRewards[1]: expected an integer"},
        MalformedCase{"NegativeCoins", JumpMission(R"("Rewards": {"CoinReward": -5})"),
                      "Missions[0].Rewards.CoinReward: must not be negative"},
        MalformedCase{"UnknownCardAction",
                      JumpMission(R"("OtherSettings": {"onMissionCardClickedPrimaryAction": "SHOP"})"),
                      "Missions[0].OtherSettings.onMissionCardClickedPrimaryAction: unknown value \"SHOP\" (expected "
                      "one of UNDEFINED, ENDLESS, LEVEL, LEVEL_SELECTION, GEAR_SELECTION)"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(MissionPoolReader, InvalidJsonNamesTheFile)
{
    try {
        MissionPoolReader::ReadPool("{\"Missions\": [", "Missions/MissionPools/05_Easy");
        FAIL();
    } catch (const MissionAssetError& error) {
        // Only the beginning is compared, because the rest of the message is left open for the
        // details of the parse failure.
        EXPECT_TRUE(std::string(error.what()).starts_with("Missions/MissionPools/05_Easy: not valid JSON: "));
    }
}

TEST(MissionPoolAssets, LoadsByPathWithoutExtensionAndLogsWhatFails)
{
    TempDir assets;
    std::filesystem::create_directories(assets / "Missions/MissionPools");
    // The file carries the .json extension while Load is given the path without it. ASSERT stops
    // the test here, as a failed write would make the later load results meaningless.
    ASSERT_TRUE(engine::FileIO::WriteFileAtomic(assets / "Missions/MissionPools/08_Hard1.json", FULL_POOL));
    // A number is not accepted as a boolean, so this pool is valid JSON that the reader still
    // refuses.
    ASSERT_TRUE(engine::FileIO::WriteFileAtomic(assets / "Missions/MissionPools/05_Easy.json", R"({"Repeatable": 1})"));
    MissionPoolAssets store(assets.Path());

    EXPECT_NE(store.Load("Missions/MissionPools/08_Hard1"), nullptr);
    LogCapture log;
    // The reader's exception must not escape from Load; its message, path included, ends up in the
    // log line checked next.
    EXPECT_EQ(store.Load("Missions/MissionPools/05_Easy"), nullptr);
    EXPECT_TRUE(log.Contains("[MissionController] Mission pool could not be loaded: Missions/MissionPools/05_Easy: "
                             "Repeatable: expected true or false"));
    // A file that does not exist gets a message of its own, distinct from that of a file that
    // exists but cannot be read as a pool.
    EXPECT_EQ(store.Load("Missions/MissionPools/99_Missing"), nullptr);
    EXPECT_TRUE(log.Contains("[MissionController] Mission pool asset not found: Missions/MissionPools/99_Missing"));
}
