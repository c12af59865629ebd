/*
 * Turns the live score of an endless run into progress by adding it to the progress saved at
 * EndlessStarted. Later events recompute that sum instead of adding to the last result, so
 * repeated ticks count nothing twice.
 */
#include "missions/framework/types/Mission_EndlessScore.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_EndlessScore::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    if (evt.Kind() == MissionEventKind::EndlessStarted) {
        startingProgress = currentProgress;
        acceptingProgress = true;
        return currentProgress;
    }
    const MissionGameView* game = evt.GameController;
    const MissionPlayerView* player = game != nullptr ? game->Player() : nullptr;
    if (!acceptingProgress || game == nullptr || game->CurrentGameMode() != GameMode::ENDLESS || player == nullptr)
        return currentProgress;
    // The flag is cleared before the return, so this last event still counts the final score: a
    // start of 500 and a score of 120 give 620.
    if (evt.Kind() == MissionEventKind::EndlessEnded)
        acceptingProgress = false;
    return startingProgress + player->Score();
}

// A reset during a run must not bring back what the run started from.
void Mission_EndlessScore::ResetProgress()
{
    MissionBase::ResetProgress();
    startingProgress = 0;
}

} // namespace Tallowby::Missions
