/*
 * Checks the tap command of the input script from the command line: a tap finds its object by
 * path, its effect shows in the screen the summary names, and a path that matches nothing ends the
 * program with exit code 1. Each test writes a script of one line into a new folder and runs the
 * program headless on it.
 */
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <fstream>

using testing_support::QuorBinary;
using testing_support::RunProgram;

using testing_support::LastLine;

TEST(ScriptedTaps, TapThePauseButtonByNameAndTheSummaryTellsTheScreen)
{
    testing_support::TempDir data;
    std::ofstream(data / "taps.script") << "{\"frame\": 60, \"tap\": \"FrontEnd/PauseButton\"}\n";
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "endless", "--frames", "90", "--data-dir",
                                       data.Path().string(), "--script", (data / "taps.script").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    // Checked before any field is read, so output without a summary fails here with the whole text
    // shown.
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["screen"], "Paused");
    EXPECT_FALSE(summary.contains("level")) << "no level in endless";
}

TEST(ScriptedTaps, TappingAnObjectThatIsNotThereStopsNamingThePath)
{
    testing_support::TempDir data;
    std::ofstream(data / "taps.script") << "{\"frame\": 5, \"tap\": \"FrontEnd/NoSuchButton\"}\n";
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "endless", "--frames", "30", "--data-dir",
                                       data.Path().string(), "--script", (data / "taps.script").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("FrontEnd/NoSuchButton"), std::string::npos) << r.err;
}
