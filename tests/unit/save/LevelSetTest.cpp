/*
 * Checks the authored level sets as loaded, the reduction of reward rows to one coin and one chest
 * reward per level, and the refusal of malformed assets. The first test uses the real assets, the
 * second builds its rows in code, and the third feeds short JSON texts to LevelSet::FromJson.
 */
#include "world/LevelSet.h"

#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

TEST(LevelSet, BothAuthoredSetsLoad)
{
    const LevelSet* classic = LevelSet::GetLevelSet(LevelSetIdentifier::Classic);
    const LevelSet* wastelands = LevelSet::GetLevelSet(LevelSetIdentifier::Wastelands);
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(wastelands, nullptr);
    EXPECT_EQ(classic->SceneNamePrefix(), "");
    EXPECT_EQ(classic->NumberOfLevels(), 30);
    EXPECT_EQ(wastelands->SceneNamePrefix(), "Wastelands");
    EXPECT_EQ(wastelands->NumberOfLevels(), 20);
    // Compares addresses, not contents: a second lookup must return the very same object.
    EXPECT_EQ(LevelSet::GetLevelSet(LevelSetIdentifier::Classic), classic) << "loaded once and kept";
    EXPECT_EQ(LevelSet::GetAllLevelSets(), (std::vector<const LevelSet*>{classic, wastelands}));

    for (const LevelSet* set : {classic, wastelands}) {
        // A map has unique keys, so a size equal to the level count with all keys between 1 and
        // that count means that no level lacks a coin reward.
        EXPECT_EQ(set->LevelCoinRewards().size(), static_cast<std::size_t>(set->NumberOfLevels()));
        for (const auto& [level, coins] : set->LevelCoinRewards()) {
            EXPECT_GE(level, 1);
            EXPECT_LE(level, set->NumberOfLevels());
            EXPECT_GT(coins, 0);
        }
        EXPECT_FALSE(set->LevelChestRewards().empty());
    }
}

TEST(LevelRewards, FirstRowForALevelWinsButChestlessRowsDoNotHideChests)
{
    // All three rows are for level 3. Coins come from the first row, 50 and not 80. That row
    // awards no chest, so the chest search passes over it and takes GOLD from the second, and
    // BRONZE in the third comes too late.
    LevelRewards first;
    first.LevelIndex = 3;
    first.CoinsRewarded = 50;
    LevelRewards second = first;
    second.CoinsRewarded = 80;
    second.AwardChest = true;
    second.ChestTier = ChestType::GOLD;
    LevelRewards third = second;
    third.ChestTier = ChestType::BRONZE;

    std::vector<LevelRewards> rows{first, second, third};
    EXPECT_EQ(LevelRewards::GetLevelCoinRewards(rows), (std::map<int, int>{{3, 50}}));
    EXPECT_EQ(LevelRewards::GetLevelChestRewards(rows), (std::map<int, ChestType>{{3, ChestType::GOLD}}));
}

TEST(LevelSet, MalformedAssetsAreClearErrors)
{
    // Each text is valid JSON, so parsing succeeds and the error has to come from FromJson. The
    // cases are a root that isn't an object, wrongly typed members, a chest tier out of range and
    // rewards that aren't an array.
    for (const char* text : {R"([])", R"({"identifier":7})", R"({"numberOfLevels":"many"})",
                             R"({"levelRewards":[{"LevelIndex":1,"ChestTier":9}]})", R"({"levelRewards":{}})"}) {
        EXPECT_THROW(LevelSet::FromJson(nlohmann::json::parse(text)), std::runtime_error) << text;
    }
}

} // namespace
