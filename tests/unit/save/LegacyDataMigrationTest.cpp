/*
 * Fills a preference store with the flat keys of the old save layout and checks the record that
 * LegacyDataMigration::ReadVersion1 builds from them. Tests set their entries on the fixture's
 * prefs first and then call Migrate, which returns a record by value, so an entry set later needs
 * another call to show up. The cases cover an empty store, a full one, entries for level index
 * zero and item lists that can't be read.
 */
#include "save/LegacyDataMigration.h"

#include "platform/Preferences.h"
#include "world/LevelSet.h"

#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

class LegacyDataMigrationRead : public testing::Test {
protected:
    // Passes the authored level sets, so the 30 and 20 records expected below follow the level
    // counts in those assets and change with them.
    DataStore Migrate() { return LegacyDataMigration::ReadVersion1(prefs, LevelSet::GetAllLevelSets()); }

    engine::Preferences prefs;
};

TEST_F(LegacyDataMigrationRead, NoEntriesGiveADefaultRecordWithEveryLevel)
{
    DataStore record = Migrate();
    EXPECT_EQ(record.CurrencyBalance, 0);
    EXPECT_EQ(record.LastAppliedUpdateReleaseDate, ReleaseDate::UNVERSIONED);
    EXPECT_TRUE(record.OwnedCosmeticItems.itemIds.empty());
    EXPECT_EQ(record.HighestLevelUnlocked, (std::map<LevelSetIdentifier, int>{{LevelSetIdentifier::Classic, 0},
                                                                              {LevelSetIdentifier::Wastelands, 0}}));
    // With no entries stored, records still exist for each level. LevelStats lists number,
    // completed, reward received and deaths, so each record must repeat its own map key and hold
    // nothing else.
    for (auto [set, levels] :
         {std::pair{LevelSetIdentifier::Classic, 30}, std::pair{LevelSetIdentifier::Wastelands, 20}}) {
        const auto& records = record.LevelRecords.at(set);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(levels));
        for (const auto& [key, stats] : records)
            EXPECT_EQ(stats, (LevelStats{key, false, false, 0}));
    }
}

TEST_F(LegacyDataMigrationRead, EveryOldEntryLandsInItsMember)
{
    prefs.SetInt("currency-balance", 120);
    prefs.SetInt("owed-currency-balance", 15);
    prefs.SetInt("highscore", 444);
    prefs.SetInt("next-hint-to-show", 3);
    prefs.SetInt("isMuted", 1);
    prefs.SetInt("isRecordingEnabled", 2); // only 1 means true
    prefs.SetInt("numGames", 17);
    prefs.SetInt("claimed-facebook-reward", 1);
    prefs.SetInt("highestLevel", 4);
    // Wastelands entries carry the set's scene name prefix. Classic has an empty prefix, so the
    // plain "highestLevel" above belongs to Classic.
    prefs.SetInt("WastelandshighestLevel", 2);
    prefs.SetInt("claimed-mossling-reward", 1);
    prefs.SetString("owned-cosmetic-items", R"({"itemIds":[100,101,200,300,103]})");
    // Text that isn't JSON must cost only this list: the migration goes on, and the entries around
    // it still arrive.
    prefs.SetString("unseen-cosmetic-items", "not a list");
    prefs.SetString("equipped-items", R"({"itemIds":[103,200,300]})");
    // The number follows a dash in the completion key but not in the deaths key. Both entries land
    // in Classic record 3, giving {3, true, false, 4}.
    prefs.SetInt("level-complete-3", 1);
    prefs.SetInt("deaths-for-level3", 4);
    prefs.SetInt("Wastelandsreward-for-level-2", 1);
    prefs.SetInt("deaths-for-level-5", 9); // the old layout had no dash here

    DataStore record = Migrate();
    EXPECT_EQ(record.CurrencyBalance, 120);
    EXPECT_EQ(record.OwedCurrencyBalance, 15);
    EXPECT_EQ(record.Highscore, 444);
    EXPECT_EQ(record.NextHintToShow, 3);
    EXPECT_TRUE(record.IsMuted);
    EXPECT_FALSE(record.IsRecordingEnabled);
    EXPECT_EQ(record.NumGamesPlayed, 17);
    EXPECT_TRUE(record.HasClaimedFacebookReward);
    EXPECT_EQ(record.HighestLevelUnlocked.at(LevelSetIdentifier::Classic), 4);
    EXPECT_EQ(record.HighestLevelUnlocked.at(LevelSetIdentifier::Wastelands), 2);
    // A claimed feature reward is kept under its old preference key, used as the list entry
    // itself.
    EXPECT_THAT(record.ClaimedFeatureRewards, ElementsAre("claimed-mossling-reward"));
    EXPECT_THAT(record.OwnedCosmeticItems.itemIds, ElementsAre(100, 101, 200, 300, 103));
    EXPECT_TRUE(record.UnseenCosmeticItems.itemIds.empty());
    EXPECT_THAT(record.EquippedCosmeticItems.itemIds, ElementsAre(103, 200, 300));
    EXPECT_EQ(record.LevelRecords.at(LevelSetIdentifier::Classic).at(3), (LevelStats{3, true, false, 4}));
    EXPECT_EQ(record.LevelRecords.at(LevelSetIdentifier::Classic).at(5).DeathCount, 0);
    EXPECT_EQ(record.LevelRecords.at(LevelSetIdentifier::Wastelands).at(2), (LevelStats{2, false, true, 0}));
}

TEST_F(LegacyDataMigrationRead, TheFirstLevelsIndexZeroEntriesAreKept)
{
    // Levels are otherwise numbered from 1. Old entries for index 0 add a record beside the usual
    // 30, so Classic holds 31, while Wastelands has no such entries and gets no record 0.
    prefs.SetInt("level-complete-0", 1);
    prefs.SetInt("deaths-for-level0", 2);
    DataStore record = Migrate();
    const auto& classic = record.LevelRecords.at(LevelSetIdentifier::Classic);
    EXPECT_EQ(classic.at(0), (LevelStats{0, true, false, 2}));
    EXPECT_EQ(classic.size(), 31u);
    EXPECT_EQ(record.LevelRecords.at(LevelSetIdentifier::Wastelands).count(0), 0u);
}

TEST_F(LegacyDataMigrationRead, MalformedItemListsLeaveEmptyLists)
{
    // One wrong element empties the whole list: [100,"x"] doesn't keep 100. Each pass overwrites
    // the same key, so Migrate has to run again for every text.
    for (const char* text : {"", "null", "[100]", R"({"itemIds":"100"})", R"({"itemIds":[100,"x"]})", "{"}) {
        prefs.SetString("owned-cosmetic-items", text);
        EXPECT_TRUE(Migrate().OwnedCosmeticItems.itemIds.empty()) << text;
    }
}

} // namespace
