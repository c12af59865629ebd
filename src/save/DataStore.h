#pragma once

#include "missions/framework/MissionSaveData.h"
#include "save/CosmeticItemList.h"
#include "save/DateTime.h"
#include "save/EquippableModList.h"
#include "save/LevelStats.h"
#include "save/ReleaseDate.h"
#include "shared/LevelSetIdentifier.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

// The player's whole saved record. Members stand in the order of the stored JSON object; the
// defaults are those of a brand-new player before the first-start steps touch it.
struct DataStore {
    using LevelMap = std::map<std::int32_t, LevelStats>;

    ReleaseDate LastAppliedUpdateReleaseDate = ReleaseDate::UNVERSIONED;
    // Written for readers of the file; never read back.
    std::int32_t SaveSystemVersion = 2;
    std::set<std::string> ClaimedFeatureRewards;
    std::map<LevelSetIdentifier, LevelMap> LevelRecords;
    std::map<LevelSetIdentifier, std::int32_t> HighestLevelUnlocked;
    std::int32_t CurrencyBalance = 0;
    // Chest refunds booked but not yet paid; the next load pays them into CurrencyBalance.
    std::int32_t OwedCurrencyBalance = 0;
    std::int32_t Highscore = 0;
    std::int32_t NextHintToShow = 0;
    bool IsMuted = false;
    bool IsRecordingEnabled = false;
    std::int32_t NumGamesPlayed = 0;
    bool HasClaimedFacebookReward = false;
    std::int64_t TimePlayedMS = 0;
    bool HasClaimedDailyRewardToday = false;
    std::int32_t ConsecutiveLoginDays = 0;
    DateTime LastLoginDate;
    Tallowby::Missions::MissionSaveData MissionSaveData;
    DateTime SavedAt;
    CosmeticItemList OwnedCosmeticItems;
    CosmeticItemList UnseenCosmeticItems;
    CosmeticItemList EquippedCosmeticItems;
    EquippableModList OwnedMods;
    EquippableModList EquippedMods;

    // "HH hours, MM mins, SS secs" of TimePlayedMS: whole hours, then minutes and seconds 0-59.
    std::string PlayedPretty() const;
    // Spendable plus owed coins, held at the limits of a 32-bit count.
    std::int32_t TotalCurrency() const;
    // The set's level map; reading a set that has none stores an empty one.
    LevelMap& LevelRecordsFor(LevelSetIdentifier setId);

    bool operator==(const DataStore&) const = default;
};
