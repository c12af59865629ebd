/*
 * Builds a complete record from single preferences entries, so it can be run on any set of
 * entries, even an empty one. Absent numbers become 0, absent flags false, and absent lists stay
 * empty. Values that belong to a level set are found by putting its scene name prefix before the
 * key, but stored in the record under its identifier.
 */
#include "save/LegacyDataMigration.h"

#include "platform/Preferences.h"
#include "save/DataStoreJson.h"
#include "world/LevelSet.h"

namespace {

// Only a stored 1 counts as set; an absent entry or any other number reads as false.
bool Flag(const engine::Preferences& prefs, const std::string& key) { return prefs.GetInt(key, 0) == 1; }

// An empty, absent or unreadable list leaves the record's empty one in place.
void ReadItemList(const engine::Preferences& prefs, const char* key, CosmeticItemList& list)
{
    if (auto stored = DataStoreJson::ReadCosmeticItemList(prefs.GetString(key, "")))
        list = std::move(*stored);
}

LevelStats ReadLevel(const engine::Preferences& prefs, const std::string& prefix, int n)
{
    const std::string number = std::to_string(n);
    LevelStats stats;
    stats.LevelNumber = n;
    // This key has no hyphen before the number while the other two have one: level 3 reads
    // "deaths-for-level3" but "reward-for-level-3". The spelling must match HasLevelEntries and
    // the stored entries, or the count silently reads as 0.
    stats.DeathCount = prefs.GetInt(prefix + "deaths-for-level" + number, 0);
    stats.HasReceivedReward = Flag(prefs, prefix + "reward-for-level-" + number);
    stats.HasBeenCompleted = Flag(prefs, prefix + "level-complete-" + number);
    return stats;
}

// Asks whether a key exists, not what it holds, so a stored death count of 0 still counts as an
// entry.
bool HasLevelEntries(const engine::Preferences& prefs, const std::string& prefix, int n)
{
    const std::string number = std::to_string(n);
    return prefs.HasKey(prefix + "deaths-for-level" + number) || prefs.HasKey(prefix + "reward-for-level-" + number) ||
           prefs.HasKey(prefix + "level-complete-" + number);
}

} // namespace

DataStore LegacyDataMigration::ReadVersion1(const engine::Preferences& prefs,
                                            const std::vector<const LevelSet*>& levelSets)
{
    DataStore record;
    record.CurrencyBalance = prefs.GetInt("currency-balance", 0);
    record.OwedCurrencyBalance = prefs.GetInt("owed-currency-balance", 0);
    record.Highscore = prefs.GetInt("highscore", 0);
    record.NextHintToShow = prefs.GetInt("next-hint-to-show", 0);
    record.IsMuted = Flag(prefs, "isMuted");
    record.IsRecordingEnabled = Flag(prefs, "isRecordingEnabled");
    record.NumGamesPlayed = prefs.GetInt("numGames", 0);
    record.HasClaimedFacebookReward = Flag(prefs, "claimed-facebook-reward");

    // Each set gets an entry here, with 0 where nothing was stored.
    for (const LevelSet* set : levelSets)
        record.HighestLevelUnlocked[set->Identifier()] = prefs.GetInt(set->SceneNamePrefix() + "highestLevel", 0);

    // The preferences key itself is what goes into the record as the name of the claimed reward.
    for (const char* reward : {"claimed-brassfield-reward", "claimed-mossling-reward"})
        if (Flag(prefs, reward))
            record.ClaimedFeatureRewards.insert(reward);

    ReadItemList(prefs, "owned-cosmetic-items", record.OwnedCosmeticItems);
    ReadItemList(prefs, "unseen-cosmetic-items", record.UnseenCosmeticItems);
    ReadItemList(prefs, "equipped-items", record.EquippedCosmeticItems);

    for (const LevelSet* set : levelSets) {
        const std::string& prefix = set->SceneNamePrefix();
        auto& levels = record.LevelRecordsFor(set->Identifier());
        // Completion and deaths were keyed by the zero-based index, so the first level's live at
        // key 0: carried over when the old layout has them, or the first level would read as
        // never played.
        if (HasLevelEntries(prefs, prefix, 0))
            levels[0] = ReadLevel(prefs, prefix, 0);
        // Runs up to and including the level count: a set of 3 levels gets keys 1, 2 and 3 even if
        // none has entries, and key 0 only by the test above.
        for (int n = 1; n <= set->NumberOfLevels(); ++n)
            levels[n] = ReadLevel(prefs, prefix, n);
    }
    return record;
}
