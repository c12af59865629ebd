#pragma once

#include "economy/DailyRewards.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// The authored 21-day ladder of login rewards ("DailyRewards/DailyRewardSet"): one row per day,
// coins or a chest.
class DailyRewardSet {
public:
    static constexpr const char* DEFAULT_PATH = "DailyRewards/DailyRewardSet";
    static constexpr int DAYS_IN_STREAK = 21;

    // What one day pays: coins, or a chest and no coins.
    struct DayReward {
        int coins = 0;
        std::optional<ChestType> chest;
        bool Empty() const { return coins <= 0 && !chest; }
    };

    std::vector<DailyRewards> dailyRewards;

    // A chest row of the day wins over coin rows; a day without rows pays nothing.
    DayReward GetRewardsForDay(int day) const;
    // The days from 1 to 21 that pay nothing (an authoring fault: such a day cannot be claimed).
    std::vector<int> DaysWithoutReward() const;

    // Throws std::runtime_error naming the row and field at fault.
    static DailyRewardSet FromJson(const nlohmann::json& asset);
    // The asset from the current engine's resources; none (logged) when missing or malformed. Days
    // without a reward are logged as errors.
    static std::optional<DailyRewardSet> Load(const std::string& path = DEFAULT_PATH);
};
