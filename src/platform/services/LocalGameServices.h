#pragma once

#include "platform/services/GameServices.h"
#include "platform/services/GameServicesConfig.h"
#include "platform/services/GameServicesScreens.h"
#include "platform/services/MainThreadQueue.h"

#include <filesystem>
#include <map>
#include <memory>

namespace engine {

// The desktop's game-services account: a local profile kept in gameservices.json in the data
// folder. The first sign-in asks for nothing and is remembered, so later starts are signed in.
// Only leaderboards and achievements named in the configuration accept reports, as on a real
// service, so a wrong identifier shows up in the log instead of vanishing.
class LocalGameServices : public GameServices {
public:
    static constexpr std::size_t SCORES_KEPT = 10;

    LocalGameServices(const std::filesystem::path& dataDir, MainThreadQueue& queue, GameServicesConfig config,
                      std::string playerName = "Player");

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(ResultCallback done) override;
    void SignOut();

    void ReportScore(std::int64_t score, const std::string& leaderboardId, ResultCallback done = {}) override;
    void ReportProgress(const std::string& achievementId, double percent, ResultCallback done = {}) override;

    void ShowLeaderboardUI() override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;
    void ShowAchievementsUI() override;

    void SetScreens(GameServicesScreens* screens) { screens_ = screens; }
    const GameServicesConfig& Config() const { return config_; }
    const std::string& PlayerName() const { return player_; }

    std::vector<LeaderboardView> Leaderboards() const;
    std::vector<AchievementView> Achievements() const;
    double AchievementPercent(const std::string& achievementId) const;

    const std::filesystem::path& File() const { return file_; }

private:
    void Read();
    bool Write() const;
    void Answer(ResultCallback done, bool success);

    std::filesystem::path file_;
    MainThreadQueue& queue_;
    GameServicesConfig config_;
    std::string player_;
    bool signedIn_ = false;
    std::map<std::string, std::vector<LeaderboardScore>> scores_;
    std::map<std::string, double> progress_;
    GameServicesScreens* screens_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
