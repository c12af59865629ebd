/*
 * Runs the built program as a separate process and judges it from outside, by its exit code, its
 * error text and the JSON summary on the last line of its output. Exit code 0 stands for a
 * finished run, 1 for content, scripts or assets that cannot be used, and 2 for a bad command
 * line. Tests that pass a data folder use a temporary one, so saved state from one run cannot
 * colour another.
 */
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <csignal>
#include <fstream>

using testing_support::LastLine;
using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

// Built from the source folder fixed at compile time, so the tests find it from any working
// directory.
const std::string kFixtures = std::string(QUOR_SOURCE_DIR) + "/tests/fixtures/assets";

} // namespace

TEST(Program, VersionHelpAndBadArguments)
{
    auto v = RunProgram(QuorBinary(), {"--version"});
    EXPECT_EQ(v.exitCode, 0);
    // Searching backwards from position 0 can match only there, so this checks that the output
    // starts with the name.
    EXPECT_EQ(v.out.rfind("quor ", 0), 0u);
    auto h = RunProgram(QuorBinary(), {"--help"});
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("--frames N"), std::string::npos);
    // Covers unknown options, a missing value and values outside the accepted set. "nan", "inf"
    // and "0" all parse as floating-point numbers, so a check that parsing succeeded would let
    // them through; a time step must also be finite and above zero.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames", "many"},
                                         {"--nope"},
                                         {"--seed"},
                                         {"--mode", "sideways"},
                                         {"--window", "big"},
                                         {"--fixed-dt", "nan"},
                                         {"--bot-skill", "expert"},
                                         {"--fixed-dt", "inf"},
                                         {"--fixed-dt", "0"}}) {
        auto r = RunProgram(QuorBinary(), bad);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        EXPECT_NE(r.err.find("quor: "), std::string::npos);
    }
}

TEST(Program, RunsHeadlessForTheFramesAskedAndPrintsItsSummary)
{
    testing_support::TempDir data;
    auto r = RunProgram(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", "Second", "--frames", "30",
                                       "--data-dir", data.Path().string(), "--seed", "7"});
    // Assertions stop the test here, since indexing a summary that is not an object by key would
    // throw and hide the program's own error text.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["scene"], "Second");
}

TEST(Program, MalformedContentExitsNonZeroNamingTheFile)
{
    // The error must carry the scene's path whichever way loading fails, even for a scene with no
    // file to read.
    for (const char* scene : {"BadField", "BadJson", "BadRef", "Missing"}) {
        auto r = RunProgram(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", scene, "--frames", "2"});
        EXPECT_EQ(r.exitCode, 1) << scene;
        EXPECT_NE(r.err.find(std::string("Scenes/") + scene + ".json"), std::string::npos) << r.err;
    }
    testing_support::TempDir dir;
    // Well-formed JSON with a pointer value that is refused. The stream is a temporary, closed at
    // the end of this statement, so the line is on disk before the program starts.
    std::ofstream(dir / "bad.script") << "{\"frame\": 1, \"pointer\": \"sideways\", \"x\": 1, \"y\": 2}\n";
    auto r = RunProgram(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", "Second", "--frames", "2",
                                       "--script", (dir / "bad.script").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("bad.script:1:"), std::string::npos) << r.err;

    // On Linux a folder can be opened like a file and fail only when read, so it could pass for an
    // empty script if just the opening were checked.
    auto folder = RunProgram(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", "Second", "--frames", "2",
                                            "--script", dir.Path().string()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find(dir.Path().string() + ": cannot read the input script"), std::string::npos) << folder.err;
}

TEST(Program, StopsCleanlyOnTerminateAndStillPrintsItsSummary)
{
    // No frame limit: only the signal ends it, sent a while after the program is up (a delay from
    // the launch alone is too short on a busy machine, where a sanitized start-up takes longer).
    auto r =
        testing_support::RunProgramUntilOutput(QuorBinary(), {"--headless", "--assets", kFixtures, "--scene", "Second"},
                                               "[SaveState] LoadLocal()", SIGTERM, 400);
    // Left to its default action, the signal would kill the process with no normal exit and no
    // summary, so 0 here shows it was handled.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    // The count depends on the machine's speed, so only progress is checked.
    EXPECT_GT(summary["frames"].get<int>(), 0);
}

TEST(Program, SandboxDropsBallsThatLandAndReachTheGoal)
{
    testing_support::TempDir data;
    auto r = RunProgram(QuorBinary(), {"--headless", "--scene", "Sandbox", "--frames", "600", "--seed", "3",
                                       "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    // A key absent from the summary reads as 0 and fails the comparison instead of throwing.
    EXPECT_EQ(summary.value("sandbox_spawned", 0), 12);
    EXPECT_EQ(summary.value("sandbox_landings", 0), 12);
    EXPECT_GE(summary.value("sandbox_goal_entries", 0), 6);
    // Five steps for every six frames: 600 frames at 60 a second last ten seconds, which at 50
    // steps a second makes 500.
    EXPECT_EQ(summary.value("physics_steps", 0), 500);
}

TEST(Program, FindsTheAssetsInstalledBesideItAndNamesTheFoldersItTriedWhenThereAreNone)
{
    // An installed layout: PREFIX/bin/quor and PREFIX/share/quor/assets (here the small fixture
    // assets, which only the installed lookup can find: the checkout has no scene "Second").
    testing_support::TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    // The recursive copy below creates the assets folder itself but not its parents, so this one
    // has to exist first.
    std::filesystem::create_directories(prefix / "share/quor");
    std::filesystem::copy_file(QuorBinary(), prefix / "bin/quor");
    std::filesystem::copy(kFixtures, prefix / "share/quor/assets", std::filesystem::copy_options::recursive);
    testing_support::TempDir data;
    auto installed =
        RunProgram((prefix / "bin/quor").string(),
                   {"--headless", "--scene", "Second", "--frames", "2", "--data-dir", data.Path().string()}, 0,
                   {"QUOR_ASSETS="}, data.Path().string());
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_EQ(LastLine(installed.out).value("scene", ""), "Second") << installed.out;

    // The folder named here is never created, and the message must list it first among the places
    // tried.
    auto none = RunProgram(QuorBinary(), {"--headless", "--frames", "2", "--data-dir", data.Path().string()}, 0,
                           {"QUOR_ASSETS=" + (prefix / "nowhere").string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no game assets found (looked in " + (prefix / "nowhere").string()), std::string::npos)
        << none.err;
}
