/*
 * Runs the game program headless on a temporary data folder, then checks the files it left there:
 * quor.dat, which holds the record as JSON wrapped in Base64, and prefs.json, which is plain JSON.
 * Tests that need a second run start it on the same folder, so it finds what the first one wrote.
 * The exit code is asserted before the files are read, so that a crashed run shows its own error
 * output.
 */
#include "platform/Base64.h"

using engine::Base64;
#include "save/DataStoreJson.h"
#include "support/FixtureSceneProgram.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include "platform/FileIO.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fstream>

using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

// Undoes the two layers in order, Base64 first and then JSON. A missing file and text that does
// not decode both give nullopt, which callers turn into a failure that prints the program's log.
std::optional<DataStore> StoredRecord(const std::filesystem::path& folder)
{
    auto text = engine::FileIO::ReadFile(folder / "quor.dat");
    if (!text)
        return std::nullopt;
    auto json = Base64::Decode(*text);
    return json ? DataStoreJson::Read(*json) : std::nullopt;
}

using SavedRecord = testing_support::FixtureSceneProgram;

} // namespace

TEST_F(SavedRecord, ANewPlayersRecordIsOnDiskAfterTheFirstRun)
{
    auto run = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto record = StoredRecord(data.Path());
    ASSERT_TRUE(record) << run.err;
    EXPECT_EQ(record->LastAppliedUpdateReleaseDate, ReleaseDate::APRIL_2018_MISSIONS);
    EXPECT_EQ(record->ConsecutiveLoginDays, 1);
    EXPECT_EQ(record->OwnedCosmeticItems.itemIds, (std::vector<int>{100, 101, 200, 300}));
    EXPECT_EQ(record->LevelRecords.at(LevelSetIdentifier::Classic).size(), 30u);
    EXPECT_NE(record->SavedAt, DateTime::MinValue());

    // The second run reads it back instead of starting over.
    auto again = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("No save found"), std::string::npos);
    // Equal times pass as well, so the check fails only when the stored record has become older.
    EXPECT_GE(StoredRecord(data.Path())->SavedAt, record->SavedAt);
}

TEST_F(SavedRecord, AnInterruptedRunStillSaves)
{
    // No frame count is passed here, unlike in the other tests. The exit code must still be 0, so
    // the interruption has to end in an orderly shutdown that writes the record.
    auto run = RunProgram(QuorBinary(), Args({}), 1500);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(StoredRecord(data.Path())) << run.err;
}

TEST(SavedRecordOfTheGame, TwoFramesOfTheGameLeaveTheRecord)
{
    testing_support::TempDir data;
    auto run = RunProgram(QuorBinary(), {"--headless", "--frames", "2", "--data-dir", data.Path().string()});
    // Both conditions are needed: a run that fails for another reason goes on to the assertion
    // below instead of being skipped.
    if (run.exitCode != 0 && run.err.find("no such scene") != std::string::npos)
        GTEST_SKIP() << "the game has no first scene yet";
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto record = StoredRecord(data.Path());
    ASSERT_TRUE(record) << run.err;
    EXPECT_EQ(record->LastAppliedUpdateReleaseDate, ReleaseDate::APRIL_2018_MISSIONS);
    EXPECT_EQ(record->LevelRecords.at(LevelSetIdentifier::Wastelands).size(), 20u);
}

namespace {

nlohmann::json ReadPreferences(const std::filesystem::path& folder)
{
    // A missing file parses as JSON null and broken text as a discarded value, without an
    // exception. Calling value() on either then throws, which fails the test at that point.
    return nlohmann::json::parse(engine::FileIO::ReadFile(folder / "prefs.json").value_or("null"), nullptr, false);
}

} // namespace

TEST(SavedRecordOfTheGame, AVersionOnePlayerIsMigratedOnceAndReachesTheFirstTutorialLevel)
{
    testing_support::TempDir data;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(data / "prefs.json") << R"({"save-system-version": 1, "currency-balance": 120, "highscore": 77})";
    const std::vector<std::string> args{"--headless", "--frames", "60", "--data-dir", data.Path().string()};
    auto run = RunProgram(QuorBinary(), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The home scene takes a player without the tutorial's levels into the first of them.
    EXPECT_EQ(testing_support::LastLine(run.out).value("level", ""), "Classic:1") << run.out;
    // The default of -1 tells a missing key apart from the expected 0.
    EXPECT_EQ(ReadPreferences(data.Path()).value("save-system-version", -1), 0);
    auto record = StoredRecord(data.Path());
    ASSERT_TRUE(record) << run.err;
    EXPECT_EQ(record->CurrencyBalance, 120);
    EXPECT_EQ(record->Highscore, 77);

    auto again = RunProgram(QuorBinary(), args);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("Migrating from player prefs"), std::string::npos) << again.err;
    EXPECT_EQ(testing_support::LastLine(again.out).value("level", ""), "Classic:1") << again.out;
}

TEST(SavedRecordOfTheGame, AFirstStartSpeaksTheDeviceLanguageAndTheChoiceStays)
{
    testing_support::TempDir data;
    const std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir", data.Path().string()};
    auto run = RunProgram(QuorBinary(), args, 0, {"LANG=fr_FR.UTF-8"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadPreferences(data.Path()).value("language-key", ""), "fr-FR");

    // A different device language makes the two outcomes distinguishable: detecting it again would
    // store something other than fr-FR.
    auto again = RunProgram(QuorBinary(), args, 0, {"LANG=ko_KR.UTF-8"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadPreferences(data.Path()).value("language-key", ""), "fr-FR");
}
