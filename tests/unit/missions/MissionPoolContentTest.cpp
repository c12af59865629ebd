/*
 * Loads the shipped mission pools, their texts and their level sets from the assets folder and
 * checks that the content agrees with the code that uses it. The fixture reads the pools and texts
 * once for the whole suite, and the tests then look at that shared, read-only data for missing
 * translations, unknown items, absent icons and levels out of range. The last test is different:
 * it runs a real controller over the same assets and follows the player's progress from pool to
 * pool.
 */
#include "economy/CosmeticCatalogue.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionPoolReader.h"
#include "missions/framework/MissionTypes.h"
#include "missions/framework/types/Mission_KillEnemiesWithPattern.h"
#include "services/LocalizationItem.h"
#include "support/LogCapture.h"

#include "platform/FileIO.h"
#include "platform/Random.h"
#include "support/Languages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace Tallowby::Missions;

namespace {

// The tests use this one root for pools, texts, icons and level sets, so setting the variable
// moves them all together.
std::filesystem::path Assets()
{
    const char* env = std::getenv("QUOR_ASSETS");
    return env ? env : "assets";
}

// The twelve shipped pools, in pool id order, loaded the way the game loads them.
class ShippedPools : public testing::Test {
protected:
    // Runs once before the first test. A failed assertion here leaves this function early, with
    // the texts still empty.
    static void SetUpTestSuite()
    {
        // Has to exist before the pools are loaded, because loading errors are seen through the
        // log; the lines are copied out below, since the capture ends with this function.
        testing_support::LogCapture log;
        MissionPoolAssets assets(Assets());
        for (std::string_view name : MissionController::MISSION_POOL_NAMES)
            pools.push_back(assets.Load(std::string(MissionController::MISSION_POOL_PATH) + std::string(name)));
        loadErrors = log.Lines();
        auto text = engine::FileIO::ReadFile(Assets() / "Localization/missions.json");
        ASSERT_TRUE(text);
        // Each item is moved into the map, which keeps the first one if a key occurs twice.
        for (LocalizationItem& item : LocalizationData::Parse(*text).items)
            texts.emplace(item.key, std::move(item));
    }
    // Loading appends to the list, so without this a repeated run in one process would hold every
    // pool twice.
    static void TearDownTestSuite() { pools.clear(); }

    // The pointers are borrowed from the pools and stay valid until the suite is torn down. A pool
    // that failed to load is skipped here, which leaves the first test to report it by name.
    static std::vector<const MissionBase*> AllMissions()
    {
        std::vector<const MissionBase*> all;
        for (const auto& pool : pools)
            if (pool)
                for (const auto& mission : pool->Missions)
                    all.push_back(mission.get());
        return all;
    }

    // The position in this list is the pool id, so it lines up with MISSION_POOL_NAMES; a failed
    // load keeps its place as a null entry.
    static inline std::vector<std::shared_ptr<const MissionPool>> pools;
    static inline std::vector<std::string> loadErrors;
    static inline std::map<std::string, LocalizationItem> texts;
};

} // namespace

TEST_F(ShippedPools, AllTwelveLoadUnderTheirOwnNames)
{
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
    for (std::size_t id = 0; id < pools.size(); ++id) {
        const std::string name(MissionController::MISSION_POOL_NAMES[id]);
        // Stops the test here, as the lines below dereference the pool.
        ASSERT_NE(pools[id], nullptr) << name;
        EXPECT_EQ(pools[id]->UniqueID, name);
        EXPECT_GE(pools[id]->Missions.size(), 6u) << name;
        EXPECT_LE(pools[id]->Missions.size(), 12u) << name;
        EXPECT_GT(pools[id]->CostToSkipOneMission, 0) << name;
    }
}

TEST_F(ShippedPools, OnlyTheBonusPoolsRepeat)
{
    std::vector<std::string> repeatable;
    for (const auto& pool : pools)
        if (pool->Repeatable)
            repeatable.push_back(pool->UniqueID);
    // Compares the order as well as the names, and so also fails if a bonus pool is not marked
    // repeatable.
    EXPECT_EQ(repeatable, (std::vector<std::string>{"06_Bonus1", "09_Bonus2", "12_Bonus3"}));
}

TEST_F(ShippedPools, EveryObjectiveAndPoolNameIsWrittenInAllSevenLanguages)
{
    std::vector<std::string> keys;
    // For example, 06_Bonus1 needs the key mission_pool_display_name_06_Bonus1.
    for (const auto& pool : pools)
        keys.push_back("mission_pool_display_name_" + pool->UniqueID);
    std::set<std::string> missionIds;
    for (const MissionBase* mission : AllMissions()) {
        // insert reports false for an id already seen. Ids must be unique across all pools, not
        // just within one, because the text key is made from the id alone.
        EXPECT_TRUE(missionIds.insert(mission->UniqueID).second) << mission->UniqueID << " is used twice";
        keys.push_back("mission_" + mission->UniqueID);
    }
    for (const std::string& key : keys) {
        auto it = texts.find(key);
        ASSERT_NE(it, texts.end()) << "no text for " << key;
        for (const char* language : testing_support::SHIPPED_LANGUAGES) {
            const auto& value = it->second.GetValue(language);
            EXPECT_TRUE(value && !value->empty()) << key << " in " << language;
        }
    }
}

// A {0} in one language and not in another would show the requirement to some players only.
TEST_F(ShippedPools, TheRequirementPlaceholderIsInEveryLanguageOrInNone)
{
    for (const MissionBase* mission : AllMissions()) {
        const LocalizationItem& item = texts.at("mission_" + mission->UniqueID);
        // English serves as the reference, so a text without the placeholder is fine as long as
        // the other languages leave it out too.
        const bool english = item.en->find("{0}") != std::string::npos;
        for (const char* language : testing_support::SHIPPED_LANGUAGES)
            EXPECT_EQ(item.GetValue(language)->find("{0}") != std::string::npos, english)
                << mission->UniqueID << " in " << language;
    }
}

TEST_F(ShippedPools, RewardsPayAndNameRealItems)
{
    // Collects items whose source is missions, with the pool that gives each one.
    std::map<int, std::string> missionOnlyItemPools;
    for (const auto& pool : pools) {
        for (const auto& mission : pool->Missions) {
            const MissionRewards& rewards = mission->Rewards;
            // A mission may pay in gear alone, so zero coins is valid when there is at least one
            // item.
            EXPECT_TRUE(rewards.CoinReward > 0 || !rewards.GearRewards.empty()) << mission->UniqueID;
            // A single mission never pays for more than a legendary item on its own.
            EXPECT_LE(rewards.CoinReward, CosmeticCatalogue::LEGENDARY_ITEM_COST) << mission->UniqueID;
            for (int itemId : rewards.GearRewards) {
                const CosmeticItem* item = CosmeticCatalogue::FindItem(itemId);
                ASSERT_NE(item, nullptr) << mission->UniqueID << " rewards unknown item " << itemId;
                if (item->Source == CosmeticItemSource::MISSIONS)
                    missionOnlyItemPools[itemId] = pool->UniqueID;
            }
        }
    }
    // The whole map is compared: a mission item that is never rewarded fails, and so does one that
    // turns up in another pool or is not listed here.
    EXPECT_EQ(missionOnlyItemPools,
              (std::map<int, std::string>{{1007, "08_Hard1"}, {1008, "10_Hard2"}, {1009, "11_Hard3"}}));
}

TEST_F(ShippedPools, GearConditionsNameRealItems)
{
    for (const MissionBase* mission : AllMissions()) {
        const Condition_GearRequirements& gear = mission->Conditions.GearRequirements;
        // The lists are checked whether or not the condition is enabled, so leftover ids in a
        // disabled one must be real as well.
        for (const auto* ids : {&gear.SkinItemIDCondition, &gear.AccessoryItemIDCondition, &gear.EffectItemIDCondition})
            for (int itemId : ids->IDs)
                EXPECT_NE(CosmeticCatalogue::FindItem(itemId), nullptr) << mission->UniqueID << ": " << itemId;
    }
}

TEST_F(ShippedPools, KillPatternsMatchTheirRequirement)
{
    for (const MissionBase* mission : AllMissions()) {
        if (const auto* pattern = dynamic_cast<const Mission_KillEnemiesWithPattern*>(mission)) {
            // One kill per pattern step: a pattern of four kills needs a requirement of 4, or
            // progress and pattern would end at different points.
            EXPECT_EQ(static_cast<int>(pattern->killPattern.size()), pattern->Requirement) << mission->UniqueID;
        }
    }
}

TEST_F(ShippedPools, EveryTypeConditionAndResetTriggerIsUsedSomewhere)
{
    std::set<std::string_view> types;
    // Starts all false, and each index stands for the same position in every mission's
    // ConditionsArray; the triggers below work the same way.
    std::array<bool, Conditions::COUNT> conditionUsed{};
    std::array<bool, ResetTriggers::COUNT> triggerUsed{};
    for (const MissionBase* mission : AllMissions()) {
        types.insert(mission->TypeName());
        const auto conditions = mission->Conditions.ConditionsArray();
        for (std::size_t i = 0; i < conditions.size(); ++i)
            conditionUsed[i] = conditionUsed[i] || conditions[i]->EnableCondition;
        const auto triggers = mission->ResetTriggers.ResetTriggersArray();
        for (std::size_t i = 0; i < triggers.size(); ++i)
            triggerUsed[i] = triggerUsed[i] || triggers[i]->EnableResetTrigger;
    }
    for (std::string_view type : MissionTypeNames())
        EXPECT_TRUE(types.count(type)) << type << " is not used";
    for (std::size_t i = 0; i < conditionUsed.size(); ++i)
        EXPECT_TRUE(conditionUsed[i]) << "condition " << i << " is not used";
    for (std::size_t i = 0; i < triggerUsed.size(); ++i)
        EXPECT_TRUE(triggerUsed[i]) << "reset trigger " << i << " is not used";
}

TEST_F(ShippedPools, EveryIconIsShipped)
{
    for (const MissionBase* mission : AllMissions()) {
        ASSERT_FALSE(mission->Icon().empty()) << mission->UniqueID;
        // Icon gives a path relative to the assets root without its extension, which is added
        // here.
        EXPECT_TRUE(std::filesystem::is_regular_file(Assets() / (mission->Icon() + ".png")))
            << mission->UniqueID << ": " << mission->Icon();
    }
}

TEST_F(ShippedPools, ChallengeLevelsExistInTheirSets)
{
    std::map<LevelSetIdentifier, int> levelCounts;
    // Holds two level sets; a challenge in any other would make the at() lookup below throw and
    // fail the test.
    for (const auto& [set, file] :
         {std::pair{LevelSetIdentifier::Classic, "Classic"}, std::pair{LevelSetIdentifier::Wastelands, "Wastelands"}}) {
        auto text = engine::FileIO::ReadFile(Assets() / "LevelSets" / (std::string(file) + ".json"));
        ASSERT_TRUE(text) << file;
        levelCounts[set] = nlohmann::json::parse(*text).at("numberOfLevels").get<int>();
    }
    for (const MissionBase* mission : AllMissions()) {
        const Condition_ChallengeLevel& level = mission->Conditions.ChallengeLevel;
        // A disabled condition may hold any level number, so it is not judged.
        if (!level.EnableCondition)
            continue;
        // Levels count from 1, which makes the set's level count itself the last valid number.
        EXPECT_GE(level.LevelNumber, 1) << mission->UniqueID;
        EXPECT_LE(level.LevelNumber, levelCounts.at(level.LevelSet)) << mission->UniqueID;
    }
}

// A player who claims every set as soon as it is done walks the shipped pools in order, and then
// the bonus pools in turn.
TEST_F(ShippedPools, ClaimingEverySetWalksThePoolsInOrderThenTheBonusPools)
{
    // A fixed seed makes the choice of missions the same on every run.
    engine::Random::Seed(7);
    MissionSaveData data;
    // The controller works on this save data, so the test can follow its moves by reading the pool
    // name back from data.
    MissionController controller(data, {}, MissionPoolAssets(Assets()).Loader());
    std::vector<std::string> visited{data.MissionPoolName};
    // Sixteen entries are the twelve pools and four more, enough to see the bonus pools go round
    // once and start again.
    while (visited.size() < 16) {
        ASSERT_EQ(controller.CurrentMissions().size(), 3u) << data.MissionPoolName;
        // Skipping finishes all three missions without playing them, which makes the set ready to
        // claim.
        for (MissionBase* mission : controller.CurrentMissions())
            controller.SkipMission(*mission);
        controller.ClaimedMissionRewards();
        // A pool can hold several sets of three, six missions making two, so a claim may stay in
        // the same pool and is then not recorded.
        if (data.MissionPoolName != visited.back())
            visited.push_back(data.MissionPoolName);
    }
    std::vector<std::string> expected(MissionController::MISSION_POOL_NAMES.begin(),
                                      MissionController::MISSION_POOL_NAMES.end());
    expected.insert(expected.end(), {"06_Bonus1", "09_Bonus2", "12_Bonus3", "06_Bonus1"});
    EXPECT_EQ(visited, expected);
}
