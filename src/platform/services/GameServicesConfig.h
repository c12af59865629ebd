#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Leaderboards and achievements by the role the game gives them ("endless_score", "score_500",
// "killing_spree"), with the identifier the platform knows them by and the texts the screens
// show. Read from config/gameservices.json under the assets folder; the built-in table, which
// the file repeats, stands in for anything missing.
struct GameServicesEntry {
    std::string role;
    std::string id;
    std::string title;
    std::string description;
};

class GameServicesConfig {
public:
    static GameServicesConfig Defaults();
    static GameServicesConfig Load(const std::string& assetsDir);

    // The identifier for a role; an unknown role is logged and yields an empty identifier.
    std::string LeaderboardId(const std::string& role) const;
    std::string AchievementId(const std::string& role) const;

    const std::vector<GameServicesEntry>& Leaderboards() const { return leaderboards_; }
    const std::vector<GameServicesEntry>& Achievements() const { return achievements_; }
    const GameServicesEntry* FindLeaderboard(const std::string& id) const;
    const GameServicesEntry* FindAchievement(const std::string& id) const;

private:
    std::vector<GameServicesEntry> leaderboards_;
    std::vector<GameServicesEntry> achievements_;
};

} // namespace engine
