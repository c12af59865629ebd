/*
 * Adds POINTS_PER_KILL to the progress for a kill that MatchingKill accepts in endless mode, so
 * two such kills take 100 to 250.
 */
#include "missions/framework/types/Mission_EndlessScoreKillsOnly.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_EndlessScoreKillsOnly::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    if (evt.GameController == nullptr || evt.GameController->CurrentGameMode() != GameMode::ENDLESS)
        return currentProgress;
    return MatchingKill(evt) != nullptr ? currentProgress + POINTS_PER_KILL : currentProgress;
}

} // namespace Tallowby::Missions
