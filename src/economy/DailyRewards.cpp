/*
 * Finds a day's coins or chest tier by a linear search; the rows need no sorting, but the first
 * match wins when a day has several.
 */
#include "economy/DailyRewards.h"

#include <algorithm>

int DailyRewards::GetCoinsForDay(int day, const std::vector<DailyRewards>& rewardsList)
{
    auto row = std::find_if(rewardsList.begin(), rewardsList.end(),
                            [day](const DailyRewards& r) { return r.DayNumber == day; });
    return row == rewardsList.end() ? 0 : row->CoinsRewarded;
}

std::optional<ChestType> DailyRewards::AwardChestsForDay(int day, const std::vector<DailyRewards>& rewardsList)
{
    // AwardChest is part of the match, so an earlier coin row does not hide a chest row of the
    // same day.
    auto row = std::find_if(rewardsList.begin(), rewardsList.end(),
                            [day](const DailyRewards& r) { return r.DayNumber == day && r.AwardChest; });
    if (row == rewardsList.end())
        return std::nullopt;
    return row->ChestTier;
}
