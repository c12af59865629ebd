#pragma once

#include "platform/Component.h"
#include "platform/services/GameServicesScreens.h"

namespace engine {

class Engine;
class LocalGameServices;
class Text;
class Transform;

// The leaderboard and achievement screens of the local game-services account: a panel over the
// dimmed game with one row per score or achievement and a close button. Shown when the game asks
// the account for a screen; closing it returns to the game.
class GameServicesOverlay : public ComponentOf<GameServicesOverlay>, public GameServicesScreens {
public:
    static constexpr int MAX_SCORE_ROWS = 10;

    // Builds the overlay and makes it the screens of `account`.
    static GameServicesOverlay& Create(Engine& engine, LocalGameServices& account);

    void ShowLeaderboards(const std::vector<LeaderboardView>& leaderboards) override;
    void ShowAchievements(const std::vector<AchievementView>& achievements) override;
    void Close();
    bool IsShowing() const;

    // Stops being the screens of the account, which outlives the overlay.
    void OnDestroy() override;
    // Forgets the service, which is about to go away before the overlay does.
    void Detach();

    Text* heading = nullptr;
    Transform* rows = nullptr;

private:
    void Open(const std::string& title);
    void AddRow(int index, int count, const std::string& name, const std::string& detail, const std::string& value,
                bool highlighted);

    LocalGameServices* account_ = nullptr;
};

} // namespace engine
