#pragma once

#include "shared/ChestType.h"

// What completing something pays: coins, and maybe a chest of a tier. Level and daily reward
// rows build on it.
struct PlayerRewards {
    int CoinsRewarded = 0;
    bool AwardChest = false;
    ChestType ChestTier = ChestType::BRONZE;
};
