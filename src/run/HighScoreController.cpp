/*
 * Saves the best score and turns the end of a run into leaderboard and achievement reports.
 * EndSession updates the save first, signed in or not, and goes on to the game services only for a
 * signed-in player; kill streaks and kamikaze deaths have their own entry points. Roles such as
 * "score_500" are turned into achievement ids by a configuration that is loaded once.
 */
#include "run/HighScoreController.h"

#include "platform/Engine.h"
#include "platform/services/GameServices.h"
#include "platform/services/GameServicesConfig.h"
#include "platform/services/Services.h"
#include "save/DataManager.h"

#include <algorithm>

namespace {

const engine::GameServicesConfig& Config()
{
    // Loaded on first use and kept for the whole process, so an engine has to be current at that
    // moment.
    static const engine::GameServicesConfig config =
        engine::GameServicesConfig::Load(engine::Engine::Current().assetsDir().string());
    return config;
}

} // namespace

engine::GameServices& HighScoreController::Games() const { return engine::Services::Current().Games(); }

bool HighScoreController::SignedIn() const { return Games().IsSignedIn(); }

void HighScoreController::ReportAchievement(const std::string& role, double percent)
{
    Games().ReportProgress(Config().AchievementId(role), percent);
}

void HighScoreController::EndSession(int score, int kills)
{
    SaveState& save = DataManager::instance().saveState;
    save.SetHighScore(std::max(save.HighScore(), score));
    if (!SignedIn())
        return;
    Games().ReportScore(score, Config().LeaderboardId("endless_score"));
    const int played = save.NumGamesPlayed();
    // Progress in percent, capped at 100: after 40 games the four targets stand at 100, 40, 16 and
    // 4. Without the cast, integer division would give 0 below the target.
    for (int target : {25, 100, 250, 1000})
        ReportAchievement("games_played_" + std::to_string(target),
                          std::min(static_cast<double>(played) / target * 100.0, 100.0));
    for (int threshold : {250, 500, 1000, 1500, 2000})
        if (score >= threshold)
            ReportAchievement("score_" + std::to_string(threshold), 100.0);
    for (int threshold : {500, 700})
        if (kills == 0 && score >= threshold)
            ReportAchievement("pacifist_" + std::to_string(threshold), 100.0);
    for (int threshold : {5, 10, 15, 25})
        if (kills >= threshold)
            ReportAchievement("kills_" + std::to_string(threshold), 100.0);
}

void HighScoreController::ReportKillingSpree(int level)
{
    if (!SignedIn())
        return;
    if (level == 1)
        ReportAchievement("killing_spree", 100.0);
    else if (level == 0)
        ReportAchievement("killing_frenzy", 100.0);
}

void HighScoreController::ReportKamikaze()
{
    if (SignedIn())
        ReportAchievement("kamikaze", 100.0);
}
