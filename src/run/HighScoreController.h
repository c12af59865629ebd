#pragma once

#include "platform/Component.h"

#include <string>

namespace engine {
class GameServices;
}

// Keeps the saved high score and, for a signed-in player, reports the endless score to the
// leaderboard and the achievements' progress.
class HighScoreController : public engine::ComponentOf<HighScoreController> {
public:
    void EndSession(int score, int kills);
    // 1: the killing spree; 0: the killing frenzy; anything else: nothing.
    void ReportKillingSpree(int level);
    void ReportKamikaze();

private:
    bool SignedIn() const;
    void ReportAchievement(const std::string& role, double percent);
    engine::GameServices& Games() const;
};
