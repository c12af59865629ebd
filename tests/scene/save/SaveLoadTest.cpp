/*
 * Checks the life of a save on disk: loading at start, writing at quit or on request, and
 * recovering when a file cannot be read or a write fails. A test puts a file or record in place,
 * starts an operation on `data` or `state`, and has RunToEnd carry it through. It then compares
 * the record in memory, the file as StoredRecord reads it back, and the captured log. A LogCapture
 * must exist before the operation whose lines it checks. The last tests swap in a FakeStorage that
 * answers after a set number of frames, so operations can overlap or be stopped halfway.
 */
#include "SaveFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testing::ElementsAre;
using testing_support::FakeStorage;
using testing_support::LogCapture;
using SaveLoad = testing_support::SaveFixture;

TEST_F(SaveLoad, FirstStartMakesANewPlayerAndQuittingWritesIt)
{
    LogCapture log;
    RunToEnd(data.Init());

    ASSERT_GE(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0], "[SaveState] LoadLocal()");
    EXPECT_EQ(log.Lines()[1], "[SaveState] LoadWithStrategy LocalStorageStrategy");
    EXPECT_EQ(log.Lines()[2], "Error loading data: 'Could not find file '" + File().string() +
                                  "'.' using Strategy LocalStorageStrategy");
    EXPECT_EQ(log.Lines()[3], "No save found, creating new save.");
    EXPECT_TRUE(data.IsInited());
    // Init builds the new player in memory alone. The file first appears at the quit event below,
    // so a crash before then leaves no save behind.
    EXPECT_FALSE(std::filesystem::exists(File())) << "Init itself writes nothing";

    engine->onQuit.Invoke();
    auto stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->LastAppliedUpdateReleaseDate, ReleaseDate::APRIL_2018_MISSIONS);
    EXPECT_EQ(stored->ConsecutiveLoginDays, 1);
    EXPECT_FALSE(stored->IsRecordingEnabled);
    EXPECT_THAT(stored->OwnedCosmeticItems.itemIds, ElementsAre(100, 101, 200, 300));
    // Of the four starting items, 101 is the one not equipped, and it is also the one marked as
    // unseen.
    EXPECT_THAT(stored->UnseenCosmeticItems.itemIds, ElementsAre(101));
    EXPECT_THAT(stored->EquippedCosmeticItems.itemIds, ElementsAre(100, 200, 300));
    EXPECT_EQ(stored->LevelRecords.at(LevelSetIdentifier::Classic).size(), 30u);
    EXPECT_EQ(stored->LevelRecords.at(LevelSetIdentifier::Wastelands).size(), 20u);
    EXPECT_EQ(stored->SavedAt.Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(log.Contains("Saved using LocalStorageStrategy"));

    RunToEnd(data.Init());
    // The count covers both Init calls, because the same capture is still running; a repeated load
    // would make it 2.
    EXPECT_EQ(log.Count("[SaveState] LoadLocal()"), 1) << "a second Init does nothing";
}

TEST_F(SaveLoad, AStoredRecordComesBackWithOwedCoinsPaidIn)
{
    DataStore record;
    record.CurrencyBalance = 100;
    record.OwedCurrencyBalance = 25;
    record.Highscore = 512;
    record.LastAppliedUpdateReleaseDate = ReleaseDate::APRIL_2018_MISSIONS;
    WriteRecord(record);

    std::vector<int> balances;
    // Subscribed before Init, because the load itself raises the first event. Afterwards 100 would
    // already have gone by and the list would miss it.
    state.OnCurrencyBalanceUpdated += [&](int b) { balances.push_back(b); };
    LogCapture log;
    RunToEnd(data.Init());

    EXPECT_EQ(state.CurrencyBalance(), 125);
    EXPECT_EQ(state.OwedCurrencyBalance(), 0);
    EXPECT_EQ(state.HighScore(), 512);
    // The stored 100 is announced first, then 100 + 25 owed = 125. The owed amount drops to 0 with
    // it, so the next load cannot pay it again.
    EXPECT_THAT(balances, ElementsAre(100, 125)) << "the load's refresh, then the settlement";
    EXPECT_TRUE(log.Contains("Loaded data Success"));
    EXPECT_FALSE(log.AnyContaining("Updating to latest patch")) << "already up to date";
    EXPECT_TRUE(Idle());
}

struct Unreadable {
    const char* name;
    std::string content;
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// rather than a dump of the struct's bytes.
void PrintTo(const Unreadable& u, std::ostream* out) { *out << u.name; }

class UnreadableFile : public SaveLoad, public testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableFile, GivesANewPlayerAndKeepsTheFileAside)
{
    const Unreadable& bad = GetParam();
    WriteFile(bad.content);
    LogCapture log;
    RunToEnd(state.LoadLocal());

    for (const std::string& error : bad.errors)
        EXPECT_TRUE(log.AnyContaining(error)) << error;
    EXPECT_TRUE(log.Contains("No save found, creating new save."));
    ASSERT_NE(state.Data(), nullptr);
    EXPECT_THAT(state.OwnedCosmeticItems().itemIds, ElementsAre(100, 101, 200, 300));
    // The copy must match byte for byte, including content that is not Base64 at all, so it is
    // taken from the raw file and not from anything decoded.
    EXPECT_EQ(engine::FileIO::ReadFile(engine.dataDir().Path() / "quor.dat.unreadable"), bad.content);

    RunToEnd(state.SaveLocal());
    auto stored = StoredRecord();
    ASSERT_TRUE(stored) << "the next save replaces the file";
    EXPECT_EQ(stored->OwnedCosmeticItems, state.OwnedCosmeticItems());
}

// Each case fails one stage further on: Base64 decoding, JSON parsing, a parsed value that is
// null, and a member of the wrong type. "null" is valid JSON, so that case expects no parse error,
// while text that does not parse is reported both as a parse error and as null data. The names
// become part of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    testing::Values(
        Unreadable{"InvalidBase64", "not*base64!", {"Error loading data: 'The input is not a valid Base-64 string"}},
        Unreadable{"NotJson",
                   Base64::Encode("Hello, world"),
                   {"Load succeeded but data could not be deserialised correctly.", "parse error",
                    "Load succeeded but data was null"}},
        Unreadable{"NullRecord", Base64::Encode("null"), {"Load succeeded but data was null"}},
        Unreadable{
            "WrongMemberType",
            Base64::Encode(R"({"CurrencyBalance":"lots"})"),
            {"Load succeeded but data could not be deserialised correctly.", "Error reading 'CurrencyBalance'"}}),
    [](const testing::TestParamInfo<Unreadable>& info) { return info.param.name; });

TEST_F(SaveLoad, EachUnreadableFileIsKeptAsideUpToAFew)
{
    const LocalStorageStrategy local(engine.dataDir().Path());
    const auto kept = [&](int age) { return engine::FileIO::ReadFile(local.UnreadableCopyPath(age)); };
    const int copies = LocalStorageStrategy::MAX_UNREADABLE_COPIES;
    // Two files more than there is room for, so the oldest two have to drop out. With room for 3,
    // files 1 to 5 are written: age 0 holds file 5, age 1 file 4, age 2 file 3, and age 3 does not
    // exist.
    for (int n = 1; n <= copies + 2; ++n) {
        WriteFile("bad file " + std::to_string(n));
        RunToEnd(state.LoadLocal());
        // Met again before it was replaced: not kept twice.
        RunToEnd(state.LoadLocal());
    }
    for (int age = 0; age < copies; ++age)
        EXPECT_EQ(kept(age), "bad file " + std::to_string(copies + 2 - age)) << age;
    EXPECT_FALSE(kept(copies));
}

TEST_F(SaveLoad, AFailedLoadKeepsTheRecordInMemory)
{
    // The difference from the unreadable-file cases above is that a record is already in memory.
    // Falling back to a new player here would throw away the 77 coins.
    state.CreateNewDefaultDataStore();
    state.SetCurrencyBalance(77);
    WriteFile("###");
    RunToEnd(state.LoadLocal());
    EXPECT_EQ(state.CurrencyBalance(), 77);
}

TEST_F(SaveLoad, APartlyWrittenSaveLeavesThePreviousRecordReadable)
{
    DataStore previous;
    previous.CurrencyBalance = 900;
    WriteRecord(previous);
    RunToEnd(state.LoadLocal());
    state.SetCurrencyBalance(1000);

    // A process killed mid-write leaves its temporary file behind, cut short.
    const std::string encoded = Base64::Encode(DataStoreJson::Write(*state.Data()));
    const std::filesystem::path leftover = File().string() + ".tmp99999";
    ASSERT_TRUE(engine::FileIO::WriteFileAtomic(leftover, encoded.substr(0, encoded.size() / 2)));
    // And this save cannot even create its temporary file.
    const std::filesystem::path blocked = File().string() + ".tmp" + std::to_string(::getpid());
    std::filesystem::create_directory(blocked);

    LogCapture log;
    RunToEnd(state.SaveLocal());
    EXPECT_TRUE(log.AnyContaining("Attempt to save using LocalStorageStrategy failed: Local save failed: "));
    // The save stamps SavedAt before it writes, so a failure must take the stamp back; otherwise
    // the record would claim a save that never happened.
    EXPECT_EQ(state.Data()->SavedAt, DateTime::MinValue()) << "reset in memory after a failed save";
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 900);
    EXPECT_TRUE(Idle());

    std::filesystem::remove(blocked);
    RunToEnd(state.SaveLocal());
    // The 1000 coins stayed in memory through the failed attempt, so a plain retry stores them
    // with nothing set again.
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 1000);
    EXPECT_FALSE(std::filesystem::exists(blocked));
}

TEST_F(SaveLoad, SavingBeforeAnyRecordWritesNothingAndLeavesNoFlagSet)
{
    // A good file exists but has not been loaded. Writing at this point would replace its 31 coins
    // with nothing, which is why both the direct save and the quit must leave it alone.
    DataStore previous;
    previous.CurrencyBalance = 31;
    WriteRecord(previous);
    LogCapture log;
    RunToEnd(state.SaveLocal());
    EXPECT_TRUE(log.Contains("[SaveState] No record loaded yet, save skipped"));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 31);
    engine->onQuit.Invoke();
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 31);
}

TEST_F(SaveLoad, LocalOperationsDuringAnotherAreIgnored)
{
    auto slow = std::make_unique<FakeStorage>("LocalStorageStrategy");
    slow->answerAfterFrames = 3;
    state.SetLocalStorageStrategy(std::move(slow));
    state.CreateNewDefaultDataStore();

    LogCapture log;
    // Start leaves this save waiting on its three frames, so the calls below meet an operation in
    // progress.
    engine::TaskId save = Start(state.SaveLocal());
    RunToEnd(state.SaveLocal());
    RunToEnd(state.LoadLocal());
    EXPECT_TRUE(log.Contains("Operation already inprogress, SaveLocal call ignored"));
    EXPECT_TRUE(log.Contains("Operation already inprogress, load call ignored"));
    // SaveWithStrategy keeps its own guard with its own message, so going round SaveLocal does not
    // start a second write either.
    RunToEnd(state.SaveWithStrategy(state.LocalStorage()));
    EXPECT_TRUE(log.Contains("SaveLocal already inprogress, SaveLocal call ignored"));
    engine.Step(4);
    EXPECT_FALSE(runner.IsCoroutineRunning(save));
    EXPECT_TRUE(Idle());
}

TEST_F(SaveLoad, AStoppedOperationDoesNotBlockTheNextOne)
{
    auto slow = std::make_unique<FakeStorage>();
    // The reference stays valid after the move, since moving a unique_ptr hands over the object
    // without relocating it.
    FakeStorage& fake = *slow;
    slow->answerAfterFrames = 100;
    state.SetLocalStorageStrategy(std::move(slow));
    state.CreateNewDefaultDataStore();

    Start(state.SaveLocal());
    engine.Step(2);
    // Stopping ends the coroutine before its last lines run, so the busy flag has to be released
    // by the stop itself. Left set, it would have every later save ignored.
    runner.StopAllCoroutines();
    EXPECT_TRUE(Idle());

    fake.answerAfterFrames = 0;
    RunToEnd(state.SaveLocal());
    // The stopped save is counted too, because it had already reached the storage; the second one
    // shows that the way is free again.
    EXPECT_EQ(fake.saves, 2);
}

} // namespace
