// The program started on data folders that are damaged, hostile or shared, as a player's
// machine may leave them.
#include "platform/FileIO.h"
#include "support/FixtureSceneProgram.h"
#include "support/RunProgram.h"
#include "support/SavedRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sstream>
#include <thread>
#include <unistd.h>

using testing_support::QuorBinary;
using testing_support::ReadSavedRecord;
using testing_support::RunProgram;
using testing_support::RunProgramUntil;
using testing_support::RunProgramUntilOutput;
using testing_support::WriteSavedRecord;

namespace {

// Each test damages or occupies the data folder, starts the program on it and reads the files
// back. The folder and Args come from the base fixture.
class DamagedDataFolder : public testing_support::FixtureSceneProgram {
protected:
    // A player's record with coins in it, as the program itself last wrote it.
    void StartWithCoins(int coins)
    {
        ASSERT_EQ(RunProgram(QuorBinary(), Args({"--frames", "2"})).exitCode, 0);
        auto record = ReadSavedRecord(data.Path());
        ASSERT_TRUE(record.is_object());
        record["CurrencyBalance"] = coins;
        WriteSavedRecord(data.Path(), record);
    }

    // A record that cannot be read or has no balance gives -1, which no test expects, so a lost
    // save cannot pass for a kept one.
    int StoredCoins() const
    {
        const auto record = ReadSavedRecord(data.Path());
        return record.is_object() ? record.value("CurrencyBalance", -1) : -1;
    }

    // Whether some other process holds the folder's lock file.
    bool SomeoneHoldsTheFolder() const
    {
        // Read access is enough because the lock is only asked about, never taken. If the file
        // cannot be opened, the folder counts as free.
        const int fd = ::open((data / "quor.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        // The zeroed start and length mean the whole file.
        struct flock probe {};
        // A write lock conflicts with both kinds of lock, so asking for one finds any holder.
        // F_GETLK sets the type to F_UNLCK when nothing stands in the way and otherwise describes
        // the lock that does. It does not report locks of the calling process itself.
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::close(fd);
        return held;
    }
};

} // namespace

TEST_F(DamagedDataFolder, ASecondProgramOnTheSameFolderStopsBeforeTouchingIt)
{
    StartWithCoins(777);
    std::atomic<bool> secondDone{false};
    auto first = std::async(std::launch::async, [&] {
        // The first program runs on its own thread until the flag is set, and is then ended with
        // SIGTERM. The flag is atomic because two threads use it.
        return RunProgramUntil(
            QuorBinary(), Args({}), [&](const auto&) { return secondDone.load(); }, SIGTERM);
    });
    // Without this wait the second program could start first and take the lock itself. The lock is
    // polled every 20 ms for up to a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!SomeoneHoldsTheFolder() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(SomeoneHoldsTheFolder());

    const auto second = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    // Must come before get(), which would otherwise wait for a program that nobody has told to
    // stop.
    secondDone = true;
    const auto firstResult = first.get();

    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("LoadLocal"), std::string::npos) << "the second program read the record";
    // SIGTERM is a normal way out for the program, not a failure.
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.err;
    EXPECT_EQ(StoredCoins(), 777);
}

TEST_F(DamagedDataFolder, AProgramKilledMidPlayLeavesTheFolderFreeForTheNextStart)
{
    StartWithCoins(777);
    // SIGKILL cannot be caught, so no clean-up of the program's own runs. The large frame count
    // keeps it playing until the awaited line appears.
    const auto killed =
        RunProgramUntilOutput(QuorBinary(), Args({"--frames", "100000"}), "Loaded data Success", SIGKILL);
    // SIGKILL is 9, so the code is 137.
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL);
    // The lock file outlives the program, but the system drops the lock with the process. The next
    // start must go by the lock and not by the file.
    ASSERT_TRUE(std::filesystem::exists(data / "quor.lock"));

    const auto next = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(StoredCoins(), 777);
}

TEST_F(DamagedDataFolder, ARemindersFileWithADateBeyondTheClockReadsAsBroken)
{
    StartWithCoins(777);
    // A 64-bit count of nanoseconds from 1970 reaches from about 1677 to 2262, so on such a clock
    // one date lies past each end.
    for (const char* fireTime : {"9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z"}) {
        engine::FileIO::WriteFileAtomic(data / "notifications.json",
                                        std::string(R"({"channels": [], "pending": [{"id": 1, "channel": )") +
                                            R"("default_android_channel", "fireTime": ")" + fireTime +
                                            R"(", "title": "Quor", "text": "x"}]})");
        // The whole game, whose start reads the reminders.
        const auto run = RunProgram(QuorBinary(), {"--headless", "--data-dir", data.Path().string(), "--frames", "30"});
        EXPECT_EQ(run.exitCode, 0) << fireTime << "\n" << run.err;
        EXPECT_NE(run.err.find("[LocalNotifications] Cannot read"), std::string::npos) << run.err;
        EXPECT_EQ(StoredCoins(), 777);
    }
}

TEST_F(DamagedDataFolder, AnAnalyticsLineCutOffByACrashDoesNotSwallowTheNextStartsEvents)
{
    // The text stops inside a string and has no newline, so an event simply appended to it would
    // become part of the same broken line.
    const std::string cutOff = R"({"time":"2026-12-25T17:20:37Z","event":"mission-sta)";
    engine::FileIO::WriteFileAtomic(data / "analytics.jsonl", cutOff);
    const auto run = RunProgram(QuorBinary(), {"--headless", "--data-dir", data.Path().string(), "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::istringstream lines(engine::FileIO::ReadFile(data / "analytics.jsonl").value_or(""));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // The broken line stays as it was, with the new events below it.
    EXPECT_EQ(line, cutOff);
    int events = 0;
    // With exceptions turned off, parse returns a discarded value for bad JSON, so each bad line
    // is reported and the loop goes on.
    for (; std::getline(lines, line); ++events)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    // With no new lines the loop above would check nothing and still pass.
    EXPECT_GT(events, 0);
}

TEST_F(DamagedDataFolder, UnreadablePreferencesAreKeptBesideTheNewOnes)
{
    const std::string damaged = R"({"save-system-version": 1, "currency-balance": 120, "language-ke)";
    engine::FileIO::WriteFileAtomic(data / "prefs.json", damaged);
    const auto run = RunProgram(QuorBinary(), {"--headless", "--data-dir", data.Path().string(), "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Unreadable preferences kept as prefs.json.unreadable"), std::string::npos) << run.err;
    EXPECT_EQ(engine::FileIO::ReadFile(data / "prefs.json.unreadable"), damaged);
    const auto prefs =
        nlohmann::json::parse(engine::FileIO::ReadFile(data / "prefs.json").value_or(""), nullptr, false);
    // The damaged text breaks off before the language, so this value can only come from the newly
    // written file.
    EXPECT_EQ(prefs.value("language-key", ""), "en");
}

TEST_F(DamagedDataFolder, AFolderInPlaceOfTheSaveIsSetAsideAndTheGameSavesAgain)
{
    // A folder that is not empty cannot be removed like a file, and the note inside shows that it
    // was moved whole.
    std::filesystem::create_directories(data / "quor.dat" / "inside");
    engine::FileIO::WriteFileAtomic(data / "quor.dat" / "inside" / "note.txt", "kept");
    const auto run = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Unreadable save kept as quor.dat.unreadable"), std::string::npos) << run.err;
    EXPECT_EQ(engine::FileIO::ReadFile(data / "quor.dat.unreadable" / "inside" / "note.txt"), "kept");
    EXPECT_TRUE(ReadSavedRecord(data.Path()).is_object());
}

TEST_F(DamagedDataFolder, ASaveThePlayerMayNotReadIsSetAsideNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    StartWithCoins(777);
    // Read while the file is still readable, to compare with the copy set aside.
    const auto stored = engine::FileIO::ReadFile(data / "quor.dat");
    // Renaming needs rights on the folder and not on the file, so the program can still move a
    // save it cannot open.
    std::filesystem::permissions(data / "quor.dat", std::filesystem::perms::none);
    const auto run = RunProgram(QuorBinary(), Args({"--frames", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The file keeps its permissions when moved, so the test must give itself read access before
    // comparing.
    std::filesystem::permissions(data / "quor.dat.unreadable", std::filesystem::perms::owner_read);
    EXPECT_EQ(engine::FileIO::ReadFile(data / "quor.dat.unreadable"), stored);
}
