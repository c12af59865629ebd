/*
 * Turns the daily reward JSON into checked rows and answers what a given day pays. Load fetches
 * the asset and hands it to FromJson, which builds the set row by row through ReadRow and Field.
 * The first bad value throws, and Load turns that exception into a log line and an empty optional.
 * A day that pays nothing is only logged and does not reject the set.
 */
#include "economy/DailyRewardSet.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

// A missing key gives the fallback; a key that is present but cannot be converted throws with the
// row and field in the message. A JSON null counts as present, so it throws too. Numbers do
// convert between kinds: 2.7 read as an int becomes 2.
template <class T> T Field(const nlohmann::json& row, const char* name, T fallback, const std::string& where)
{
    auto it = row.find(name);
    if (it == row.end())
        return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(where + "." + name + " has the wrong type");
    }
}

DailyRewards ReadRow(const nlohmann::json& row, const std::string& where)
{
    if (!row.is_object())
        throw std::runtime_error(where + " is not an object");
    DailyRewards reward;
    // The fallback 0 lies outside the allowed days, so a row without DayNumber is rejected by the
    // next check.
    reward.DayNumber = Field(row, "DayNumber", 0, where);
    // The message spells out 21, so it has to change together with DAYS_IN_STREAK.
    if (reward.DayNumber < 1 || reward.DayNumber > DailyRewardSet::DAYS_IN_STREAK)
        throw std::runtime_error(where + ".DayNumber " + std::to_string(reward.DayNumber) +
                                 " is not a day from 1 to 21");
    reward.CoinsRewarded = Field(row, "CoinsRewarded", 0, where);
    if (reward.CoinsRewarded < 0)
        throw std::runtime_error(where + ".CoinsRewarded is negative");
    reward.AwardChest = Field(row, "AwardChest", false, where);
    const int tier = Field(row, "ChestTier", 0, where);
    // Checked on the int before the cast, because the cast itself accepts numbers that match no
    // chest type. The test relies on BRONZE being the lowest value and GOLD the highest, and it
    // also applies to rows that award no chest.
    if (tier < static_cast<int>(ChestType::BRONZE) || tier > static_cast<int>(ChestType::GOLD))
        throw std::runtime_error(where + ".ChestTier " + std::to_string(tier) + " is not a chest type");
    reward.ChestTier = static_cast<ChestType>(tier);
    return reward;
}

} // namespace

DailyRewardSet::DayReward DailyRewardSet::GetRewardsForDay(int day) const
{
    // A chest drops the coins of the day: a row with AwardChest set and 50 coins pays 0 coins and
    // the chest.
    if (auto chest = DailyRewards::AwardChestsForDay(day, dailyRewards))
        return {0, chest};
    return {DailyRewards::GetCoinsForDay(day, dailyRewards), std::nullopt};
}

std::vector<int> DailyRewardSet::DaysWithoutReward() const
{
    std::vector<int> days;
    // Asks GetRewardsForDay, so the chest rule counts here too. A day whose only row has 0 coins
    // and no chest is listed just like a day without a row.
    for (int day = 1; day <= DAYS_IN_STREAK; ++day)
        if (GetRewardsForDay(day).Empty())
            days.push_back(day);
    return days;
}

DailyRewardSet DailyRewardSet::FromJson(const nlohmann::json& asset)
{
    if (!asset.is_object())
        throw std::runtime_error("a daily reward set must be a JSON object");
    auto rows = asset.find("dailyRewards");
    if (rows == asset.end() || !rows->is_array())
        throw std::runtime_error("dailyRewards must be an array");
    DailyRewardSet set;
    // The index in the message counts from 0, so the third row is named dailyRewards[2]. Two rows
    // for the same day are both kept.
    for (std::size_t i = 0; i < rows->size(); ++i)
        set.dailyRewards.push_back(ReadRow((*rows)[i], "dailyRewards[" + std::to_string(i) + "]"));
    return set;
}

std::optional<DailyRewardSet> DailyRewardSet::Load(const std::string& path)
{
    // The try covers the resource read as well as the parsing, so a std::exception from either
    // ends in the log.
    try {
        auto asset = engine::Engine::Current().resources().LoadJson(path);
        if (!asset) {
            engine::Log::Error("[DailyRewardSet] " + path + " does not exist");
            return std::nullopt;
        }
        DailyRewardSet set = FromJson(*asset);
        for (int day : set.DaysWithoutReward())
            engine::Log::Error("[DailyRewardSet] " + path + ": day " + std::to_string(day) + " has no reward");
        return set;
    } catch (const std::exception& e) {
        engine::Log::Error("[DailyRewardSet] " + path + ": " + e.what());
        return std::nullopt;
    }
}
