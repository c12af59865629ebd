/*
 * Exercises settings kept in a JSON file, the file writing beneath such storage and the seeded
 * random numbers. The file tests work in temporary folders and look at what is really on disk, by
 * opening a second Preferences on the same path or by listing the folder. Random is global state,
 * so its test seeds it before drawing.
 */
#include "platform/FileIO.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

TEST(Preferences, ValuesOfEachKindSurviveAReopen)
{
    testing_support::TempDir dir;
    {
        // The inner scope ends this object before the file is opened again, so the values below
        // can come only from disk.
        Preferences p(dir / "prefs.json");
        p.SetInt("currency-balance", 250);
        p.SetFloat("volume", 0.5f);
        p.SetString("language-key", "ko");
    }
    Preferences p(dir / "prefs.json");
    EXPECT_EQ(p.GetInt("currency-balance"), 250);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.5f);
    EXPECT_EQ(p.GetString("language-key"), "ko");
    EXPECT_EQ(p.GetString("missing", "en"), "en");
    EXPECT_EQ(p.GetInt("language-key", 7), 7); // a string is not an integer
    p.DeleteKey("volume");
    // Opened while p is still alive, so the deletion has to be on disk already and not wait for
    // the destructor.
    EXPECT_FALSE(Preferences(dir / "prefs.json").HasKey("volume"));
}

TEST(Preferences, AMalformedFileIsReportedAndReadAsEmptyWithoutBeingLost)
{
    testing_support::TempDir dir;
    std::ofstream(dir / "prefs.json") << "{not json";
    testing_support::LogCapture log;
    Preferences p(dir / "prefs.json");
    EXPECT_FALSE(p.HasKey("anything"));
    EXPECT_TRUE(log.AnyContaining("is not a JSON object"));
    p.SetString("language-key", "fr-FR");
    // The first write after a failed read must not overwrite the old text; it is kept under a
    // second name with its content unchanged.
    EXPECT_EQ(FileIO::ReadFile(dir / "prefs.json.unreadable"), "{not json");
    EXPECT_EQ(Preferences(dir / "prefs.json").GetString("language-key"), "fr-FR");
}

TEST(Preferences, NumbersBeyondWhatTheSettersStoreAreLeftOutRatherThanCut)
{
    testing_support::TempDir dir;
    // An int ends at 2147483647 and -2147483648: "max" and "min" sit on those limits, "low" is one
    // below, and "big" is far above. 1e300 is beyond a float, whose largest value is about 3.4e38.
    std::ofstream(dir / "prefs.json") << R"({"big": 99999999999, "low": -2147483649, "huge": 1e300,)"
                                      << R"( "max": 2147483647, "min": -2147483648, "half": 0.5})";
    testing_support::LogCapture log;
    Preferences p(dir / "prefs.json");
    for (const char* key : {"big", "low", "huge"})
        EXPECT_FALSE(p.HasKey(key)) << key;
    EXPECT_EQ(p.GetInt("max"), 2147483647);
    EXPECT_EQ(p.GetInt("min"), -2147483648);
    EXPECT_FLOAT_EQ(p.GetFloat("half"), 0.5f);
}

TEST(FileIO, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles)
{
    testing_support::TempDir dir;
    // The folder "a" does not exist yet, so the write has to create it.
    ASSERT_TRUE(FileIO::WriteFileAtomic(dir / "a" / "file.txt", "first"));
    ASSERT_TRUE(FileIO::WriteFileAtomic(dir / "a" / "file.txt", "second"));
    EXPECT_EQ(*FileIO::ReadFile(dir / "a" / "file.txt"), "second");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir / "a"))
        files += e.is_regular_file();
    // Two writes leave one file, so no temporary copy stays beside it.
    EXPECT_EQ(files, 1);
    testing_support::LogCapture log;
    // A regular file stands where a folder is needed, so the write must fail, and fail without
    // harming that file.
    EXPECT_FALSE(FileIO::WriteFileAtomic(dir / "a" / "file.txt" / "below-a-file", "x"));
    EXPECT_EQ(*FileIO::ReadFile(dir / "a" / "file.txt"), "second");
}

namespace {

// The id of a process that has ended and been reaped, so that no process has it now.
pid_t IdOfAnEndedProcess()
{
    // Waiting matters: an ended child that has not been waited for still occupies its id and would
    // look alive. The child leaves through _exit so that it neither runs the parent's exit
    // handlers nor flushes its copied output buffers.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(FileIO, StartUpRemovesOnlyTheTemporaryFilesOfProcessesThatAreGone)
{
    testing_support::TempDir dir;
    const std::string dead = std::to_string(IdOfAnEndedProcess());
    const std::string alive = std::to_string(::getpid());
    // Only the first two may go. The third belongs to this running process, the fourth is a real
    // data file, and the last two do not end in ".tmp" followed by digits alone.
    for (const std::string& name :
         std::vector<std::string>{"quor.dat.tmp" + dead, "prefs.json.tmp" + dead, "quor.dat.tmp" + alive, "quor.dat",
                                  "notes.tmp", "quor.dat.tmp12x"})
        std::ofstream(dir / name) << "x";

    EXPECT_EQ(FileIO::RemoveStaleTemporaryFiles(dir.Path()), 2);
    std::set<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"quor.dat.tmp" + alive, "quor.dat", "notes.tmp", "quor.dat.tmp12x"}));
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(FileIO::RemoveStaleTemporaryFiles(dir / "no-such-folder"), 0);
}

TEST(Random, DrawsStayInTheirRangesAndReplayFromASeed)
{
    Random::Seed(42);
    std::vector<float> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The upper bound is exclusive for integers, so 3, 4 and 5 are possible; the two flags
        // check that both ends really occur.
        const int r = Random::Range(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 6);
        sawLow |= r == 3;
        sawHigh |= r == 5;
        if (i < 5)
            first.push_back(v);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::Seed(42);
    for (float v : first) {
        EXPECT_EQ(Random::Value(), v);
        // The result is dropped, but the call is needed: the replay has to make the same draws in
        // the same order as the first loop.
        Random::Range(3, 6);
    }
}
