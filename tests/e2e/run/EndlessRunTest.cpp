#include "bot/BotSkill.h"
#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using testing_support::QuorBinary;
using testing_support::RunProgram;
using testing_support::TempDir;

using testing_support::LastLine;

namespace {

nlohmann::json SavedRecord(const TempDir& data)
{
    auto stored = engine::FileIO::ReadFile(data / "quor.dat");
    if (!stored)
        return nullptr;
    return nlohmann::json::parse(engine::Base64::Decode(*stored).value_or("null"), nullptr, false);
}

// A player who cannot climb: every 45 frames a drag, and only one in eight launches upward; the
// others pull downward, back toward the rising doom spikes. However the chunks fall, every run
// ends within seconds, so the runs' ends do not hang on anyone's skill. Before each drag a tap
// where the game-over screen's Play button stands starts the next run (during a run, a tap that
// short launches nothing).
std::string WriteFallingPlayerScript(const TempDir& dir)
{
    const std::string path = (dir / "falling.jsonl").string();
    std::ofstream script(path);
    const auto pointer = [&](int frame, const char* phase, int x, int y) {
        script << R"({"frame": )" << frame << R"(, "pointer": ")" << phase << R"(", "x": )" << x << R"(, "y": )" << y
               << "}\n";
    };
    for (int k = 0; k < 400; ++k) {
        const int frame = 30 + 45 * k;
        pointer(frame, "down", 270, 230);
        pointer(frame + 1, "up", 270, 230);
        const int toY = k % 8 == 0 ? 300 : 700;
        pointer(frame + 10, "down", 270, 500);
        pointer(frame + 14, "move", 270, toY);
        pointer(frame + 18, "up", 270, toY);
    }
    return path;
}

struct Session {
    testing_support::ProgramResult result;
    nlohmann::json summary;
    nlohmann::json record;
};

Session Play(const std::vector<std::string>& how, const std::string& seed, int frames)
{
    TempDir data;
    std::vector<std::string> args = {"--headless", "--mode", "endless",    "--frames",          std::to_string(frames),
                                     "--seed",     seed,     "--data-dir", data.Path().string()};
    args.insert(args.end(), how.begin(), how.end());
    Session s;
    s.result = RunProgram(QuorBinary(), args);
    s.summary = LastLine(s.result.out);
    s.record = SavedRecord(data);
    return s;
}

} // namespace

// The game's promises over a session of endless runs, on more than one seed: every run ends,
// the next tap starts another, the record counts every game played and keeps the best finished
// score, and the summary tells each death with its cause.
TEST(EndlessRun, RunsEndAndTheRecordKeepsTheBestFinishedScoreAndTheGamesPlayed)
{
    TempDir scripts;
    const std::string script = WriteFallingPlayerScript(scripts);
    for (const char* seed : {"2", "9"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const Session s = Play({"--script", script}, seed, 2400);
        ASSERT_EQ(s.result.exitCode, 0) << s.result.err;
        ASSERT_TRUE(s.summary.is_object()) << s.result.out;
        for (const char* key : {"frames", "runs", "score", "best", "kills", "coins", "deaths", "chunks", "height"})
            EXPECT_TRUE(s.summary.contains(key)) << key;
        const int runs = s.summary["runs"].get<int>();
        const int deaths = s.summary["deaths"].get<int>();
        EXPECT_GE(deaths, 3);
        // Every run but perhaps the one still live at the last frame has ended.
        EXPECT_GE(deaths, runs - 1);
        EXPECT_LE(deaths, runs);
        EXPECT_GE(s.summary["chunks"].get<int>(), 10);

        ASSERT_TRUE(s.record.is_object());
        EXPECT_EQ(s.record["NumGamesPlayed"].get<int>(), runs);
        // The summary's best counts the run still live at the last frame; the record holds
        // finished runs only.
        EXPECT_GT(s.record["Highscore"].get<int>(), 0);
        EXPECT_LE(s.record["Highscore"].get<int>(), s.summary["best"].get<int>());
    }
}

// The whole game is a function of its seed and its input: the same seed and script, or the same
// seed with the bot playing, give the same summary line and the same saved record twice in a row.
// Only the wall-clock moment of the save differs.
TEST(EndlessRun, TheSameSeedAndInputGiveTheSameSummaryAndRecord)
{
    TempDir scripts;
    const std::string script = WriteFallingPlayerScript(scripts);
    const std::vector<std::vector<std::string>> ways = {{"--script", script}, {"--autoplay"}};
    for (const auto& how : ways) {
        SCOPED_TRACE(how.front());
        Session first = Play(how, "4", 1800);
        Session second = Play(how, "4", 1800);
        ASSERT_EQ(first.result.exitCode, 0) << first.result.err;
        ASSERT_EQ(second.result.exitCode, 0) << second.result.err;
        ASSERT_TRUE(first.summary.is_object()) << first.result.out;
        EXPECT_EQ(first.summary.dump(), second.summary.dump());
        EXPECT_GE(first.summary["deaths"].get<int>() + first.summary["score"].get<int>(), 1);
        // With the bot playing, every death is told with its cause and the length of its run.
        if (first.summary.contains("death_causes")) {
            int told = 0;
            for (const auto& [cause, count] : first.summary["death_causes"].items())
                told += count.get<int>();
            EXPECT_EQ(told, first.summary["deaths"].get<int>()) << first.summary["death_causes"];
            EXPECT_EQ(first.summary["run_frames"].size(), first.summary["deaths"].get<std::size_t>());
        }
        ASSERT_TRUE(first.record.is_object());
        ASSERT_TRUE(second.record.is_object());
        first.record.erase("SavedAt");
        second.record.erase("SavedAt");
        EXPECT_EQ(first.record.dump(), second.record.dump());
    }
}

TEST(EndlessRun, AMalformedTemplateMetDuringARunStopsTheProgramNamingIt)
{
    struct Fault {
        const char* file;
        const char* from;
        const char* to;
    };
    for (const Fault fault : {Fault{"Collectables/Coin.json", R"("size": [0.5, 0.5])", R"("size": "small")"},
                              Fault{"Enemies/Enemy.json", "{", "not json {"}}) {
        testing_support::TempDir assets;
        std::filesystem::copy(std::filesystem::path(QUOR_SOURCE_DIR) / "assets", assets.Path(),
                              std::filesystem::copy_options::recursive);
        const auto path = assets.Path() / fault.file;
        std::string text = engine::FileIO::ReadFile(path).value();
        const auto at = text.find(fault.from);
        ASSERT_NE(at, std::string::npos) << fault.file;
        text.replace(at, std::string(fault.from).size(), fault.to);
        ASSERT_TRUE(engine::FileIO::WriteFileAtomic(path, text));

        testing_support::TempDir data;
        auto r =
            RunProgram(QuorBinary(), {"--headless", "--mode", "endless", "--autoplay", "--frames", "3000", "--seed",
                                      "60", "--assets", assets.Path().string(), "--data-dir", data.Path().string()});
        EXPECT_EQ(r.exitCode, 1) << fault.file << "\n" << r.out;
        EXPECT_NE(r.err.find(fault.file), std::string::npos)
            << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    }
}

TEST(EndlessRun, ANoviceBotTakesAPersonsTimeToAimAndStillClimbsItsFirstRun)
{
    // A first run as someone new plays it: the novice aims for most of a second on every surface.
    testing_support::TempDir data;
    auto r = RunProgram(QuorBinary(), {"--headless", "--mode", "endless", "--autoplay", "--bot-skill", "novice",
                                       "--frames", "1800", "--seed", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_GE(summary["longest_rest_frames"].get<int>(), BotSkill::Novice().framesToAim);
    EXPECT_EQ(summary.value("deaths", 0), 0) << "the first half minute of a novice's first run";
    EXPECT_GT(summary["height"].get<int>(), 20);
}
