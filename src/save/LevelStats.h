#pragma once

#include <cstdint>

// What the record keeps about one level key (see SaveState for the two key conventions).
struct LevelStats {
    std::int32_t LevelNumber = -1;
    bool HasBeenCompleted = false;
    bool HasReceivedReward = false;
    std::int32_t DeathCount = 0;

    bool operator==(const LevelStats&) const = default;
};
