/*
 * Plays the whole program from outside. Each case starts it once to get a save the program wrote
 * itself, edits that save, then starts it again headless with a script of taps, drags or keys tied
 * to frame numbers. The last line of output and the files left behind tell what happened. The data
 * folder is all that passes from one start to the next, so the edited save and the script must be
 * on disk before the second start.
 */
#include "platform/FileIO.h"
#include "support/RunProgram.h"
#include "support/SavedRecord.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <fstream>

using testing_support::LastLine;
using testing_support::QuorBinary;
using testing_support::RunProgram;

namespace {

nlohmann::json ReadRecord(const testing_support::TempDir& data)
{
    return testing_support::ReadSavedRecord(data.Path());
}

// A returning player with level 5 unlocked and 100 coins, in a data folder of the program's own.
void ReturningPlayerWithLevelFiveOpen(const testing_support::TempDir& data)
{
    auto first = RunProgram(QuorBinary(), {"--headless", "--frames", "1", "--data-dir", data.Path().string()});
    // A fatal assertion needs a function that returns void and leaves only this helper: the
    // calling test runs on, already marked as failed.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    nlohmann::json record = ReadRecord(data);
    ASSERT_TRUE(record.is_object());
    testing_support::MakeReturningPlayer(record);
    // The story test taps the button of level 5, so that level must be open. The 100 coins are the
    // base that the balance checks count from.
    record["HighestLevelUnlocked"]["Classic"] = 5;
    record["CurrencyBalance"] = 100;
    testing_support::WriteSavedRecord(data.Path(), record);
}

// The newline ends each event, so the results can be joined with + or << and still give one JSON
// object per line.
std::string Line(const nlohmann::json& event) { return event.dump() + "\n"; }

} // namespace

// dx and dy are offsets from the press at (270, 400), not a target. Launch(60, 200, 200) presses
// there at frame 60, drags to (470, 600) at frame 63 and releases at the same point at frame 66.
std::string Launch(int frame, int dx, int dy)
{
    // A press, a drag and a release, as a finger makes them.
    return Line({{"frame", frame}, {"pointer", "down"}, {"x", 270}, {"y", 400}}) +
           Line({{"frame", frame + 3}, {"pointer", "move"}, {"x", 270 + dx}, {"y", 400 + dy}}) +
           Line({{"frame", frame + 6}, {"pointer", "up"}, {"x", 270 + dx}, {"y", 400 + dy}});
}

TEST(FrontEndFlow, HomeEndlessTheGameOverScreenTheCoinBonusAndBackHome)
{
    testing_support::TempDir data;
    ReturningPlayerWithLevelFiveOpen(data);
    // A player taps Endless, jumps to the right wall and up it through three coins, waits for the
    // spikes, doubles the coins by watching the ad on the game-over screen and taps Home.
    std::ofstream(data / "flow.script") << Line({{"frame", 30}, {"tap", "FrontEnd/Home/EndlessButton"}})
                                        << Launch(60, 200, 200) << Launch(120, 0, 300)
                                        << Line({{"frame", 720}, {"tap", "FrontEnd/EndlessGameOver/BonusButton"}})
                                        << Line({{"frame", 1100}, {"tap", "FrontEnd/EndlessGameOver/HomeButton"}});
    // The unnamed stream above closes at the end of its statement, so the script is complete on
    // disk before the program opens it. The run goes 60 frames past the last tap at 1100, time for
    // the home screen to come up.
    auto r = RunProgram(QuorBinary(), {"--headless", "--seed", "1", "--frames", "1160", "--data-dir",
                                       data.Path().string(), "--script", (data / "flow.script").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    EXPECT_EQ(summary["screen"], "Home");
    EXPECT_EQ(summary["scene"], "Endless") << "home is the title scene built anew";
    EXPECT_EQ(summary["deaths"], 1);
    EXPECT_FALSE(summary.contains("level"));
    const int coins = summary["coins"].get<int>();
    ASSERT_GE(coins, 2) << "the bonus is offered from two coins";
    auto record = ReadRecord(data);
    EXPECT_EQ(record["NumGamesPlayed"], 1);
    // Three coins picked up would give 100 + 2 * 3 = 106.
    EXPECT_EQ(record["CurrencyBalance"].get<int>(), 100 + 2 * coins) << "the run's coins, and as many again";
    // A file that cannot be read becomes an empty text, so the search below fails as an ordinary
    // check.
    auto analytics = engine::FileIO::ReadFile(data / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find("endless-bonus-ad-completed"), std::string::npos) << analytics;
}

TEST(FrontEndFlow, HomeStoryTheClassicSetLevelFivePauseResumeAndBackHome)
{
    testing_support::TempDir data;
    ReturningPlayerWithLevelFiveOpen(data);
    std::ofstream(data / "flow.script") << Line({{"frame", 30}, {"tap", "FrontEnd/Home/StoryButton"}})
                                        << Line({{"frame", 40}, {"tap", "FrontEnd/LevelSetSelect/ClassicButton"}})
                                        << Line({{"frame", 50}, {"tap", "FrontEnd/LevelSelect/Grid/Level5"}})
                                        << Line({{"frame", 120}, {"tap", "FrontEnd/PauseButton"}})
                                        << Line({{"frame", 140}, {"tap", "FrontEnd/PausePanel/Card/ResumeButton"}})
                                        << Line({{"frame", 160}, {"tap", "FrontEnd/PauseButton"}})
                                        << Line({{"frame", 170}, {"tap", "FrontEnd/PausePanel/Card/HomeButton"}});
    // The last tap is at frame 170, which leaves 70 frames for the way home.
    auto r = RunProgram(QuorBinary(), {"--headless", "--seed", "1", "--frames", "240", "--data-dir",
                                       data.Path().string(), "--script", (data / "flow.script").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto summary = LastLine(r.out);
    EXPECT_EQ(summary["screen"], "Home");
    EXPECT_EQ(summary["scene"], "Endless") << "home is the title scene built anew";
    EXPECT_EQ(summary["level"], "Classic:5") << "the level last played";
    EXPECT_EQ(summary["level_complete"], false);
    // Pausing and resuming carry on the same run, so the count stays at one.
    EXPECT_EQ(summary["runs"], 1);
    auto record = ReadRecord(data);
    EXPECT_EQ(record["NumGamesPlayed"], 1);
    EXPECT_EQ(record["HighestLevelUnlocked"]["Classic"], 5) << "a level left by the pause screen unlocks nothing";
    // The test for the key comes first because reading a missing entry with [] would insert a
    // null, and get<bool> throws on null.
    EXPECT_FALSE(record["LevelRecords"]["Classic"].contains("4") &&
                 record["LevelRecords"]["Classic"]["4"]["HasBeenCompleted"].get<bool>());
    EXPECT_EQ(record["CurrencyBalance"], 100);
}

// The back key (Escape; a phone's back button) goes one screen back wherever a player may want
// it to: it closes the panel or card on top, leaves a page, pauses and resumes, and takes a
// result screen home. Each case is a session of taps ending on the screen it names.
TEST(FrontEndFlow, TheBackKeyClosesWhatIsOnTopLeavesPagesAndPausesAndResumes)
{
    const auto tap = [](int frame, const std::string& path) { return Line({{"frame", frame}, {"tap", path}}); };
    // A key event is a press and a release one frame apart: back(60) goes down at 60 and up at 61.
    // Thus back(60) + back(70) makes two separate presses, the first to pause and the second to
    // resume.
    const auto back = [](int frame) {
        return Line({{"frame", frame}, {"key", "escape"}, {"down", true}}) +
               Line({{"frame", frame + 1}, {"key", "escape"}, {"down", false}});
    };
    struct Case {
        const char* name;
        std::string script;
        int frames;
        const char* screen;
    };
    // The frame count of each case runs past its last input so that the screen can change: 80
    // leaves 20 frames after a back at 60, while the game-over case waits from the release at 66
    // until 240 for the death and its screen, then 60 more.
    const Case cases[] = {
        {"settings", tap(30, "FrontEnd/BottomButtons/SettingsButton") + back(60), 80, "Home"},
        {"gear", tap(30, "FrontEnd/BottomButtons/EquipmentButton") + back(60), 80, "Home"},
        {"chests", tap(30, "FrontEnd/BottomButtons/ShopButton") + back(60), 80, "Home"},
        {"missions", tap(30, "FrontEnd/BottomButtons/MissionsButton") + back(60), 80, "Home"},
        {"level page",
         tap(30, "FrontEnd/Home/StoryButton") + tap(40, "FrontEnd/LevelSetSelect/ClassicButton") + back(60), 80,
         "Level-set choice"},
        {"level-set choice", tap(30, "FrontEnd/Home/StoryButton") + back(60), 80, "Home"},
        {"pause", tap(30, "FrontEnd/Home/EndlessButton") + back(60), 80, "Paused"},
        {"resume", tap(30, "FrontEnd/Home/EndlessButton") + back(60) + back(70), 90, "In run"},
        // One launch into the spikes beside the start, and the death's beat before the screen.
        {"game over", tap(30, "FrontEnd/Home/EndlessButton") + Launch(60, -60, -120) + back(240), 300, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps what one session saved out of the next.
        testing_support::TempDir data;
        ReturningPlayerWithLevelFiveOpen(data);
        std::ofstream(data / "back.script") << c.script;
        auto r =
            RunProgram(QuorBinary(), {"--headless", "--seed", "1", "--frames", std::to_string(c.frames), "--data-dir",
                                      data.Path().string(), "--script", (data / "back.script").string()});
        // A failed start ends the whole test, while a wrong screen below is only noted and the
        // remaining cases still run.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(LastLine(r.out)["screen"], c.screen);
    }
}
