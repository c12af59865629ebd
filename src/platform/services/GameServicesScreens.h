#pragma once

#include "platform/services/GameServicesConfig.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace engine {

struct LeaderboardScore {
    std::int64_t score = 0;
    std::string player;
    std::chrono::system_clock::time_point time{};
};

struct LeaderboardView {
    GameServicesEntry leaderboard;
    std::vector<LeaderboardScore> scores; // best first
};

struct AchievementView {
    GameServicesEntry achievement;
    double percent = 0;
    bool Unlocked() const { return percent >= 100.0; }
};

// What draws the leaderboard and achievement screens (the engine's UI overlay on the desktop).
class GameServicesScreens {
public:
    virtual ~GameServicesScreens() = default;
    virtual void ShowLeaderboards(const std::vector<LeaderboardView>& leaderboards) = 0;
    virtual void ShowAchievements(const std::vector<AchievementView>& achievements) = 0;
};

} // namespace engine
