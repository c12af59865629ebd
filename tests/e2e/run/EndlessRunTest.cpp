#include "support/RunProgram.h"
#include "support/TempDir.h"

#include "platform/FileIO.h"
#include "platform/Base64.h"

using engine::Base64;

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using testing_support::QuorBinary;
using testing_support::RunProgram;

using testing_support::LastLine;

TEST(EndlessRun, TheBotClimbsDiesAndTheRecordKeepsBestScoreAndGamesPlayed)
{
    testing_support::TempDir data;
    // The bot's runs last minutes; on this seed its first one ends after about 8750 frames, so a
    // finished run reaches the record. When a better bot outlives it, take a seed whose first run
    // is short (tools/bot/measure.sh --frames 9000 --seeds "..." shows the deaths of each seed).
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "endless", "--autoplay", "--frames", "9000", "--seed",
                                       "70", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    for (const char* key : {"frames", "runs", "score", "best", "kills", "coins", "deaths", "chunks", "height"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_GE(summary["chunks"].get<int>(), 10);
    EXPECT_GE(summary["deaths"].get<int>(), 1);
    EXPECT_GT(summary["score"].get<int>(), 0);
    // Every death is told with its cause and the length of the run it ended.
    int told = 0;
    for (const auto& [cause, count] : summary["death_causes"].items())
        told += count.get<int>();
    EXPECT_EQ(told, summary["deaths"].get<int>()) << summary["death_causes"];
    EXPECT_EQ(summary["run_frames"].size(), summary["deaths"].get<std::size_t>());
    EXPECT_LE(summary["longest_rest_frames"].get<int>(), 60);

    auto stored = engine::FileIO::ReadFile(data / "quor.dat");
    ASSERT_TRUE(stored);
    auto record = nlohmann::json::parse(Base64::Decode(*stored).value_or("null"), nullptr, false);
    ASSERT_TRUE(record.is_object());
    // The summary's best counts the run still live at the last frame; the record holds finished runs only.
    EXPECT_GT(record["Highscore"].get<int>(), 0);
    EXPECT_LE(record["Highscore"].get<int>(), summary["best"].get<int>());
    EXPECT_EQ(record["NumGamesPlayed"].get<int>(), summary["runs"].get<int>());
}
