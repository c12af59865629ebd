#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using testing_support::QuorBinary;
using testing_support::RunProgram;

using testing_support::LastLine;

// The proof that every level can be beaten: the bot plays each one headless, from the command
// line through the front end, the level's load, its card and its goal, within 3 minutes of game
// time. The frames and deaths each took are printed, so a too-hard or too-easy level shows
// (tools/levels/play_levels prints them all as one table).
struct EveryLevel : ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(EveryLevel, TheBotBeatsItWithinThreeMinutes)
{
    const auto [set, number] = GetParam();
    const std::string level = std::string(set) + ":" + std::to_string(number);
    testing_support::TempDir data;
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "level:" + level, "--autoplay", "--frames", "10800",
                                       "--seed", "1", "--log-level", "off", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    const int frames = summary["frames"].get<int>();
    std::printf("level %-14s frames %5d (%5.1f s)  deaths %d\n", level.c_str(), frames, frames / 60.0,
                summary.value("level_deaths", -1));
    EXPECT_EQ(summary["level"], level);
    EXPECT_EQ(summary["level_complete"], true) << level << " not beaten in 10800 frames";
    EXPECT_LT(frames, 10800) << "the session ends at the goal";
}

std::vector<std::pair<const char*, int>> AllLevels()
{
    std::vector<std::pair<const char*, int>> levels;
    for (int n = 1; n <= 30; ++n)
        levels.emplace_back("Classic", n);
    for (int n = 1; n <= 20; ++n)
        levels.emplace_back("Wastelands", n);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(LevelRun, EveryLevel, ::testing::ValuesIn(AllLevels()), [](const auto& info) {
    return std::string(info.param.first) + std::to_string(info.param.second);
});

TEST(LevelRun, ALevelThatDoesNotExistIsRefusedWithItsReason)
{
    testing_support::TempDir data;
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "level:Classic:31", "--frames", "10", "--data-dir",
                                       data.Path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("the set has 30 levels"), std::string::npos) << r.err;
    for (const char* bad : {"level:Nowhere:1", "level:Classic:0", "level:Classic", "level:Classic:two"}) {
        auto b = RunProgram(QuorBinary(), {"--headless", "--mode", bad, "--frames", "10"});
        EXPECT_EQ(b.exitCode, 2) << bad;
    }
}
