// The house ads where a player meets them in the running game, tapped by name from the home
// screen: the endless game-over screen's coin bonus, the failed level's skip and the
// interstitial at a pause.
#include "support/RunProgram.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;
using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

class AdsInTheGame : public ::testing::Test {
protected:
    // A returning player with 100 coins; `doubleCoins` equips the mod that counts every coin of a
    // run twice.
    void SetUp() override
    {
        const auto made = RunProgram(QuorBinary(), {"--headless", "--frames", "1", "--data-dir", data.Path().string()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        json record = testing_support::ReadSavedRecord(data.Path());
        ASSERT_TRUE(record.is_object());
        testing_support::MakeReturningPlayer(record);
        record["CurrencyBalance"] = 100;
        record["OwnedMods"]["ModIds"] = {0};
        record["EquippedMods"]["ModIds"] = {0};
        testing_support::WriteSavedRecord(data.Path(), record);
    }
    testing_support::ProgramResult Play(const std::vector<json>& script, int frames)
    {
        std::ofstream out(data / "script.jsonl");
        for (const json& line : script)
            out << line.dump() << "\n";
        out.close();
        return RunProgram(QuorBinary(), {"--headless", "--seed", "1", "--frames", std::to_string(frames), "--data-dir",
                                         data.Path().string(), "--script", (data / "script.jsonl").string()});
    }
    static json Tap(int frame, const std::string& path) { return {{"frame", frame}, {"tap", path}}; }
    // Endless from the home screen, and one launch up to the right: the start's coin on the right
    // is collected (twice, with the mod) and the run ends on the rising spikes a few seconds on.
    static std::vector<json> ARunWithTwoCoins()
    {
        return {Tap(30, "FrontEnd/Home/EndlessButton"),
                {{"frame", 60}, {"pointer", "down"}, {"x", 270}, {"y", 500}},
                {{"frame", 63}, {"pointer", "move"}, {"x", 440}, {"y", 638}},
                {{"frame", 66}, {"pointer", "up"}, {"x", 440}, {"y", 638}}};
    }
    int Coins() { return testing_support::ReadSavedRecord(data.Path())["CurrencyBalance"].get<int>(); }
    // Story, Classic, level 5 (unlocked), its card tapped away, and one launch straight up into
    // the spiked block sliding across: the level fails within seconds.
    static std::vector<json> AFailedLevelFive()
    {
        return {Tap(30, "FrontEnd/Home/StoryButton"),
                Tap(40, "FrontEnd/LevelSetSelect/ClassicButton"),
                Tap(50, "FrontEnd/LevelSelect/Grid/Level5"),
                {{"frame", 160}, {"pointer", "down"}, {"x", 270}, {"y", 400}},
                {{"frame", 161}, {"pointer", "up"}, {"x", 270}, {"y", 400}},
                {{"frame", 200}, {"pointer", "down"}, {"x", 270}, {"y", 400}},
                {{"frame", 203}, {"pointer", "move"}, {"x", 270}, {"y", 700}},
                {{"frame", 206}, {"pointer", "up"}, {"x", 270}, {"y", 700}}};
    }

    testing_support::TempDir data;
};

} // namespace

TEST_F(AdsInTheGame, AVideoWatchedAtTheEndlessGameOverDoublesTheRunsCoinsAndASkippedOneNothing)
{
    auto script = ARunWithTwoCoins();
    script.push_back(Tap(500, "FrontEnd/EndlessGameOver/BonusButton"));
    auto run = Play(script, 900);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(testing_support::LastLine(run.out)["coins"], 2) << run.out;
    EXPECT_EQ(Coins(), 100 + 2 + 2);
    EXPECT_NE(engine::FileIO::ReadFile(data / "analytics.jsonl").value_or("").find("endless-bonus-ad-completed"),
              std::string::npos);

    script = ARunWithTwoCoins();
    script.push_back(Tap(500, "FrontEnd/EndlessGameOver/BonusButton"));
    script.push_back(Tap(560, "House Ad Overlay/Card/Skip"));
    run = Play(script, 700);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Coins(), 104 + 2) << "the run's own coins only";
}

// The interstitial shows at every pause toggle once the ad service has one loaded, which it paces:
// a data folder's "interstitial-interval" says when that is, so a scripted session knows.
TEST_F(AdsInTheGame, ThePauseShowsAnInterstitialOnlyWhenThePaceAllowsIt)
{
    const std::vector<json> pauseAndResume = {Tap(30, "FrontEnd/Home/EndlessButton"), Tap(60, "FrontEnd/PauseButton"),
                                              Tap(120, "FrontEnd/PausePanel/Card/ResumeButton")};
    auto run = Play(pauseAndResume, 150);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string log = run.out + run.err;
    EXPECT_EQ(log.find("HandleInterstitialOpened"), std::string::npos) << "none in the first minutes";
    EXPECT_NE(log.find("Interstitial is not ready yet"), std::string::npos);
    EXPECT_EQ(testing_support::LastLine(run.out)["screen"], "In run");

    std::ofstream(data / "prefs.json") << R"({"interstitial-interval": 0})";
    run = Play({Tap(30, "FrontEnd/Home/EndlessButton"), Tap(60, "FrontEnd/PauseButton"),
                Tap(70, "House Ad Overlay/Card/Skip"), Tap(120, "FrontEnd/PausePanel/Card/ResumeButton"),
                Tap(130, "House Ad Overlay/Card/Skip")},
               150);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string paced = run.out + run.err;
    std::size_t opened = 0;
    for (auto at = paced.find("HandleInterstitialOpened"); at != std::string::npos;
         at = paced.find("HandleInterstitialOpened", at + 1))
        ++opened;
    EXPECT_EQ(opened, 2u) << "one at the pause, one at the resume";
    EXPECT_EQ(testing_support::LastLine(run.out)["screen"], "In run");
}

TEST_F(AdsInTheGame, AVideoWatchedOnAFailedLevelSkipsItAndASkippedOneLeavesItLocked)
{
    json record = testing_support::ReadSavedRecord(data.Path());
    record["HighestLevelUnlocked"]["Classic"] = 5;
    testing_support::WriteSavedRecord(data.Path(), record);

    auto script = AFailedLevelFive();
    script.push_back(Tap(450, "FrontEnd/TryAgain/SkipLevel"));
    script.push_back(Tap(480, "House Ad Overlay/Card/Skip"));
    auto run = Play(script, 560);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testing_support::LastLine(run.out)["screen"], "Level failed");
    EXPECT_EQ(testing_support::ReadSavedRecord(data.Path())["HighestLevelUnlocked"]["Classic"], 5);

    script = AFailedLevelFive();
    script.push_back(Tap(450, "FrontEnd/TryAgain/SkipLevel"));
    run = Play(script, 820);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testing_support::LastLine(run.out)["screen"], "Level complete");
    record = testing_support::ReadSavedRecord(data.Path());
    EXPECT_EQ(record["HighestLevelUnlocked"]["Classic"], 6) << "the next level is open";
    EXPECT_EQ(record["LevelRecords"]["Classic"]["4"]["HasBeenCompleted"], false) << "a skipped level is not beaten";
    EXPECT_EQ(record["LevelRecords"]["Classic"]["4"]["HasReceivedReward"], false);
    EXPECT_EQ(record["CurrencyBalance"], 100) << "and pays no reward";
    EXPECT_NE(engine::FileIO::ReadFile(data / "analytics.jsonl").value_or("").find("skip-level-complete"),
              std::string::npos);
}
