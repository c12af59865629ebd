#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The game-services account: sign-in, leaderboards and achievements, and the screens that show
// them. Completion callbacks arrive on the frame thread on a later frame.
class GameServices {
public:
    using ResultCallback = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(ResultCallback done) = 0;

    // Not signed in: the report fails (false) and nothing is kept.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done = {}) = 0;
    // Progress in percent, 0 to 100; an achievement never loses progress.
    virtual void ReportProgress(const std::string& achievementId, double percent, ResultCallback done = {}) = 0;

    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
    virtual void ShowAchievementsUI() = 0;
};

} // namespace engine
