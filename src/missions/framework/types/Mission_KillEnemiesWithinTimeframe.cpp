/*
 * Keeps a time stamp for each matching kill and returns how many are still inside the window, so
 * progress can fall as well as rise. Pauses are followed first, because stamps must be shifted
 * before Prune judges their age.
 */
#include "missions/framework/types/Mission_KillEnemiesWithinTimeframe.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_KillEnemiesWithinTimeframe::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    if (evt.GameController == nullptr)
        return currentProgress;
    const double now = evt.GameController->RealTimeSinceStartup();
    if (killTimes.FollowPause(evt, now))
        return currentProgress;
    killTimes.Prune(now, Timeframe);
    if (MatchingKill(evt) != nullptr)
        killTimes.Record(now, 1);
    return killTimes.Count();
}

void Mission_KillEnemiesWithinTimeframe::ResetProgress()
{
    Mission_KillEnemies::ResetProgress();
    killTimes.Clear();
}

void Mission_KillEnemiesWithinTimeframe::ReadParameters(MissionAssetNode& node)
{
    Mission_KillEnemies::ReadParameters(node);
    node.Read("Timeframe", Timeframe);
    // Written as a negated comparison so that not-a-number is refused too.
    if (!(Timeframe > 0))
        node.Fail("Timeframe", "must be greater than 0");
}

} // namespace Tallowby::Missions
