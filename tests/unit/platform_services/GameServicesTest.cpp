/*
 * Tests the role table for achievements and leaderboards, the local game services that keep
 * sign-in, scores and progress in a folder, and the fake used by other tests. Results come back
 * through a MainThreadQueue, so a call only posts its answer and the test drains the queue to
 * receive it. What was saved is checked by building a second LocalGameServices on the same folder,
 * which can know it only from disk.
 */
#include "platform/FileIO.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <cstdlib>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Stands in for the overlay and keeps copies of the views it was last given. A new call replaces
// the earlier list.
class RecordingScreens : public GameServicesScreens {
public:
    void ShowLeaderboards(const std::vector<LeaderboardView>& views) override { leaderboards = views; }
    void ShowAchievements(const std::vector<AchievementView>& views) override { achievements = views; }
    std::vector<LeaderboardView> leaderboards;
    std::vector<AchievementView> achievements;
};

// Makes one call, checks that it did not answer at once, then drains the queue and returns the
// answer. The result is empty if the callback never ran, so comparing it with true or false fails
// in that case too. The callback writes to a local variable, so it must not be kept and run after
// this function returns.
std::optional<bool> Answer(MainThreadQueue& queue, const std::function<void(GameServices::ResultCallback)>& call)
{
    std::optional<bool> answer;
    call([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer) << "answered inside the call";
    queue.Drain();
    return answer;
}

std::string AssetsDir()
{
    const char* assets = std::getenv("QUOR_ASSETS");
    return assets ? assets : "assets";
}

} // namespace

TEST(GameServicesConfig, TheShippedFileNamesEveryRole)
{
    const auto shipped = GameServicesConfig::Load(AssetsDir());
    const auto defaults = GameServicesConfig::Defaults();
    // The loop below walks only the defaults, so the equal counts are what would reveal an extra
    // entry in the shipped file.
    ASSERT_EQ(shipped.Achievements().size(), defaults.Achievements().size());
    ASSERT_EQ(defaults.Achievements().size(), 18u);
    for (const auto& entry : defaults.Achievements()) {
        EXPECT_EQ(shipped.AchievementId(entry.role), entry.id) << entry.role;
        EXPECT_FALSE(entry.title.empty());
    }
    EXPECT_EQ(shipped.LeaderboardId("endless_score"), "quor.leaderboard.endless_score");
    // The capture has to exist before the lookup that logs. An unknown role gives an empty id and
    // a message, not an exception.
    LogCapture log;
    EXPECT_EQ(shipped.AchievementId("no_such_role"), "");
    EXPECT_TRUE(log.AnyContaining("No achievement for the role no_such_role"));
}

TEST(LocalGameServices, RemembersTheFirstSignIn)
{
    TempDir dir;
    MainThreadQueue queue;
    const auto config = GameServicesConfig::Defaults();
    {
        LocalGameServices games(dir.Path(), queue, config, "ninja");
        EXPECT_FALSE(games.IsSignedIn());
        EXPECT_EQ(Answer(queue, [&](auto done) { games.SignIn(done); }), true);
        EXPECT_TRUE(games.IsSignedIn());
    }
    // No player name is passed this time, so "ninja" and the signed-in state must both come from
    // the folder.
    LocalGameServices later(dir.Path(), queue, config);
    EXPECT_TRUE(later.IsSignedIn());
    EXPECT_EQ(later.PlayerName(), "ninja");
}

TEST(LocalGameServices, KeepsScoresAndProgressOnlyWhileSignedIn)
{
    TempDir dir;
    MainThreadQueue queue;
    const auto config = GameServicesConfig::Defaults();
    const auto board = config.LeaderboardId("endless_score");
    const auto games25 = config.AchievementId("games_played_25");
    LocalGameServices games(dir.Path(), queue, config);

    // A signed-out player gets the answer false rather than no answer, and the score is not kept.
    EXPECT_EQ(Answer(queue, [&](auto done) { games.ReportScore(600, board, done); }), false);
    EXPECT_EQ(Answer(queue, [&](auto done) { games.ReportProgress(games25, 100.0, done); }), false);
    EXPECT_TRUE(games.Leaderboards()[0].scores.empty());

    Answer(queue, [&](auto done) { games.SignIn(done); });
    // Reported out of order on purpose: 120, 600, 340 must be read back as 600, 340, 120.
    for (std::int64_t score : {120, 600, 340})
        EXPECT_EQ(Answer(queue, [&](auto done) { games.ReportScore(score, board, done); }), true);
    EXPECT_EQ(Answer(queue, [&](auto done) { games.ReportProgress(games25, 30.0, done); }), true);
    // The stored value stays at 30, as checked at the end. Only the storing matters here, so the
    // answer is ignored.
    Answer(queue, [&](auto done) { games.ReportProgress(games25, 10.0, done); }); // never goes back
    // An id that is not in the configuration is refused even while signed in.
    EXPECT_EQ(Answer(queue, [&](auto done) { games.ReportProgress("quor.achievement.typo", 100.0, done); }), false);

    // The first instance is still alive here, so the data must already have been written when the
    // reports were answered, not saved on destruction.
    LocalGameServices reread(dir.Path(), queue, config);
    const auto views = reread.Leaderboards();
    ASSERT_EQ(views[0].scores.size(), 3u);
    EXPECT_EQ(views[0].scores[0].score, 600);
    EXPECT_EQ(views[0].scores[2].score, 120);
    EXPECT_DOUBLE_EQ(reread.AchievementPercent(games25), 30.0);
}

TEST(LocalGameServices, ShowsItsScreensThroughTheOverlay)
{
    TempDir dir;
    MainThreadQueue queue;
    LocalGameServices games(dir.Path(), queue, GameServicesConfig::Defaults());
    RecordingScreens screens;
    games.SetScreens(&screens);
    Answer(queue, [&](auto done) { games.SignIn(done); });
    games.ReportProgress("quor.achievement.kamikaze", 100.0);
    // The report above has no callback to wait for, so the queue is drained by hand before the
    // screen is opened.
    queue.Drain();

    games.ShowAchievementsUI();
    // The overlay gets every achievement, not just those with progress.
    ASSERT_EQ(screens.achievements.size(), 18u);
    const auto kamikaze = std::find_if(screens.achievements.begin(), screens.achievements.end(),
                                       [](const auto& a) { return a.achievement.role == "kamikaze"; });
    ASSERT_NE(kamikaze, screens.achievements.end());
    EXPECT_TRUE(kamikaze->Unlocked());
    games.ShowLeaderboardUI("quor.leaderboard.endless_score");
    ASSERT_EQ(screens.leaderboards.size(), 1u);
    EXPECT_EQ(screens.leaderboards[0].leaderboard.title, "Endless");
}

TEST(FakeGameServices, RecordsOnlyWhatASignedInPlayerReports)
{
    MainThreadQueue queue;
    FakeGameServices games(queue);
    // Sent before any sign-in, so it must be dropped: the end of the test finds one progress
    // report, the 30, and not two.
    games.ReportProgress("a", 50);
    games.signInSucceeds = false;
    EXPECT_EQ(Answer(queue, [&](auto done) { games.SignIn(done); }), false);
    games.signInSucceeds = true;
    EXPECT_EQ(Answer(queue, [&](auto done) { games.SignIn(done); }), true);
    games.ReportProgress("a", 30);
    games.ReportScore(600, "board");
    EXPECT_EQ(games.LastProgress("a"), 30);
    EXPECT_EQ(games.progressReports.size(), 1u);
    EXPECT_EQ(games.scores.size(), 1u);
}
