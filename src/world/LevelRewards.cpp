/*
 * Turns reward rows into tables keyed by level number; a level without a matching row gets no
 * entry. try_emplace leaves an existing entry alone, which makes the first row win.
 */
#include "world/LevelRewards.h"

std::map<int, int> LevelRewards::GetLevelCoinRewards(const std::vector<LevelRewards>& rewardsList)
{
    std::map<int, int> table;
    for (const auto& reward : rewardsList)
        table.try_emplace(reward.LevelIndex, reward.CoinsRewarded);
    return table;
}

std::map<int, ChestType> LevelRewards::GetLevelChestRewards(const std::vector<LevelRewards>& rewardsList)
{
    std::map<int, ChestType> table;
    for (const auto& reward : rewardsList)
        if (reward.AwardChest)
            table.try_emplace(reward.LevelIndex, reward.ChestTier);
    return table;
}
