#pragma once

#include "economy/PlayerRewards.h"

#include <map>
#include <vector>

// The first-completion reward of one level of a set.
struct LevelRewards : PlayerRewards {
    // The 1-based level number the reward belongs to.
    int LevelIndex = 0;

    // Level number to coins; the first row for a level wins.
    static std::map<int, int> GetLevelCoinRewards(const std::vector<LevelRewards>& rewardsList);
    // Level number to chest tier, from the rows that award a chest; the first such row wins, so a
    // row without a chest does not hide a later one with a chest.
    static std::map<int, ChestType> GetLevelChestRewards(const std::vector<LevelRewards>& rewardsList);
};
