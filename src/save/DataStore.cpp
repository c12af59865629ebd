/*
 * Computes values from the stored record: the play time as text, the coin total and a set's level
 * map.
 */
#include "save/DataStore.h"

#include "save/SaturatingMath.h"

#include <cstdio>

std::string DataStore::PlayedPretty() const
{
    // 3725000 ms become 3725 s: 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    const std::int64_t totalSeconds = TimePlayedMS / 1000;
    const long long hours = totalSeconds / 3600;
    const long long minutes = totalSeconds / 60 % 60;
    const long long seconds = totalSeconds % 60;
    char text[96];
    std::snprintf(text, sizeof text, "%02lld hours, %02lld mins, %02lld secs", hours, minutes, seconds);
    return text;
}

std::int32_t DataStore::TotalCurrency() const { return SaturatingAdd(CurrencyBalance, OwedCurrencyBalance); }

DataStore::LevelMap& DataStore::LevelRecordsFor(LevelSetIdentifier setId) { return LevelRecords[setId]; }
