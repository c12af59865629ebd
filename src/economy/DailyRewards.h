#pragma once

#include "economy/PlayerRewards.h"

#include <optional>
#include <vector>

// One day of the login ladder: what the player gets on that day of the streak.
struct DailyRewards : PlayerRewards {
    // 1-based day of the streak.
    int DayNumber = 0;

    // The coins of the first row of that day; 0 when the day has no row.
    static int GetCoinsForDay(int day, const std::vector<DailyRewards>& rewardsList);
    // The tier of the first row of that day that awards a chest; none when no row of the day does.
    static std::optional<ChestType> AwardChestsForDay(int day, const std::vector<DailyRewards>& rewardsList);
};
