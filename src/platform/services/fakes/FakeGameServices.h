/*
 * Stands in for the game-services account in tests, with its state in public fields. Sign-in and
 * both kinds of report act on that state at once, then pass their outcome to Answer, which queues
 * the callback. Screen requests only leave a text in the shown list.
 */
#pragma once

#include "platform/services/GameServices.h"
#include "platform/services/MainThreadQueue.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// Game services for tests: the sign-in answer is scripted, reports and screen requests are
// recorded (reports only while signed in, as the real service keeps nothing otherwise).
class FakeGameServices : public GameServices {
public:
    explicit FakeGameServices(MainThreadQueue& queue) : queue_(queue) {}

    bool IsSignedIn() const override { return signedIn; }
    void SignIn(ResultCallback done) override
    {
        ++signInCalls;
        // A failing sign-in leaves the flag as it was, so an account already signed in stays so
        // although the answer is false.
        if (signInSucceeds)
            signedIn = true;
        Answer(std::move(done), signInSucceeds);
    }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done = {}) override
    {
        if (signedIn)
            scores.push_back({leaderboardId, score});
        Answer(std::move(done), signedIn);
    }
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback done = {}) override
    {
        if (signedIn) {
            progressReports.push_back({achievementId, percent});
            // Keeps the highest percent, while progressReports keeps each report as it came: after
            // 40 and then 25, this map holds 40 and LastProgress returns 25.
            progress[achievementId] = std::max(progress[achievementId], percent);
        }
        Answer(std::move(done), signedIn);
    }
    void ShowLeaderboardUI() override { shown.push_back("leaderboards"); }
    void ShowLeaderboardUI(const std::string& leaderboardId) override
    {
        shown.push_back("leaderboard:" + leaderboardId);
    }
    void ShowAchievementsUI() override { shown.push_back("achievements"); }

    // The last percent reported for the achievement, or -1 when none was.
    double LastProgress(const std::string& achievementId) const
    {
        // Searches from the newest report back, so the first match is the latest one.
        for (auto it = progressReports.rbegin(); it != progressReports.rend(); ++it)
            if (it->first == achievementId)
                return it->second;
        return -1;
    }

    bool signedIn = false;
    bool signInSucceeds = true;
    int signInCalls = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::pair<std::string, double>> progressReports;
    std::map<std::string, double> progress;
    std::vector<std::string> shown;

private:
    void Answer(ResultCallback done, bool success)
    {
        // The outcome is fixed when the call is made; changing signedIn before the queue runs does
        // not alter an answer already posted. Without a callback nothing is posted.
        if (done)
            queue_.Post(alive_, [done = std::move(done), success] { done(success); });
    }

    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
