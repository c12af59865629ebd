/*
 * Checks that old preference entries are turned into a save record once, steered by the number
 * under "save-system-version". Marker 1 migrates, 0 or no marker does nothing, and the unknown 7
 * is cleared without migrating. The marker is cleared after a migration only when the new record
 * has been stored, so a failed write leaves the old entries in charge.
 */
#include "SaveFixture.h"

namespace {

using testing_support::FakeStorage;
using testing_support::LogCapture;

class Migration : public testing_support::SaveFixture {
protected:
    engine::Preferences& prefs = engine->prefs();
};

TEST_F(Migration, MarkerOneTakesOverTheOldEntriesOnce)
{
    prefs.SetInt("save-system-version", 1);
    prefs.SetInt("currency-balance", 120);
    prefs.SetInt("level-complete-3", 1);
    prefs.SetInt("deaths-for-level3", 4);

    LogCapture log;
    RunToEnd(data.Init());
    EXPECT_TRUE(log.Contains("Migration from player prefs needed"));
    EXPECT_TRUE(log.Contains("Migrating from player prefs (version 1) to data store (version 2)"));
    EXPECT_EQ(state.CurrencyBalance(), 120);
    // Both old entries for level 3 meet in one record: the 1 becomes true and the 4 is kept as a
    // number.
    EXPECT_EQ(state.Data()->LevelRecords.at(LevelSetIdentifier::Classic).at(3), (LevelStats{3, true, false, 4}));
    EXPECT_EQ(prefs.GetInt("save-system-version"), 0);
    EXPECT_EQ(prefs.GetInt("currency-balance"), 120) << "old entries stay";
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 120);
    EXPECT_FALSE(log.AnyContaining("No save found")) << "the load read the migrated file";
    EXPECT_TRUE(log.Contains("Updating to latest patch : APRIL_2018_MISSIONS")) << "a migrated record is unversioned";
    EXPECT_EQ(state.ConsecutiveLoginDays(), 1);

    // Differs from the old entry of 120, which is still there, so a second migration would show up
    // as 120 after the load.
    state.SetCurrencyBalance(200);
    RunToEnd(state.SaveLocal());
    log.Clear();
    RunToEnd(state.LoadLocal());
    EXPECT_FALSE(log.AnyContaining("Migrat"));
    EXPECT_EQ(state.CurrencyBalance(), 200);
}

TEST_F(Migration, MarkerZeroOrAbsentDoesNothing)
{
    // The absent case has to come first, because the loop never removes the marker once it is
    // written.
    for (bool absent : {true, false}) {
        if (!absent)
            prefs.SetInt("save-system-version", 0);
        prefs.SetInt("currency-balance", 120);
        LogCapture log;
        RunToEnd(state.LoadLocal());
        EXPECT_FALSE(log.AnyContaining("Migrat"));
        EXPECT_EQ(state.CurrencyBalance(), 0);
    }
}

TEST_F(Migration, AnUnknownMarkerIsClearedWithoutMigrating)
{
    prefs.SetInt("save-system-version", 7);
    prefs.SetInt("currency-balance", 120);
    LogCapture log;
    RunToEnd(state.LoadLocal());
    EXPECT_TRUE(log.Contains("Unknown PlayerPrefs based version '7', data reset."));
    EXPECT_FALSE(log.AnyContaining("Migrating"));
    EXPECT_EQ(prefs.GetInt("save-system-version"), 0);
    EXPECT_EQ(state.CurrencyBalance(), 0);
    EXPECT_TRUE(log.Contains("No save found, creating new save."));
}

TEST_F(Migration, AMigratedRecordThatCouldNotBeWrittenKeepsTheOldEntries)
{
    auto failing = std::make_unique<FakeStorage>("LocalStorageStrategy");
    // Taken before the pointer is moved. The object stays where it is, so the test can still reach
    // it while `state` owns it.
    FakeStorage& local = *failing;
    failing->failWith = "disk full";
    state.SetLocalStorageStrategy(std::move(failing));
    prefs.SetInt("save-system-version", 1);
    prefs.SetInt("currency-balance", 120);

    LogCapture log;
    RunToEnd(state.LoadLocal());
    EXPECT_TRUE(log.Contains("Attempt to save using LocalStorageStrategy failed: disk full"));
    EXPECT_EQ(state.CurrencyBalance(), 120) << "the migrated record stays in memory";
    EXPECT_EQ(prefs.GetInt("save-system-version"), 1) << "the only copy is still the old entries";

    local.failWith.clear();
    // An ordinary save finishes the migration; no second load is needed to clear the marker.
    RunToEnd(state.SaveLocal());
    EXPECT_EQ(prefs.GetInt("save-system-version"), 0) << "cleared once the record is stored";
    // The fake keeps the JSON as it was handed over, so there is no Base64 to decode here as there
    // is with the real file.
    EXPECT_EQ(DataStoreJson::Read(local.stored)->CurrencyBalance, 120);
}

} // namespace
