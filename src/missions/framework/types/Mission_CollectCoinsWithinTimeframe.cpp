/*
 * Keeps recent coin collections in a time window and reports their count as progress, so
 * currentProgress is returned only when the event is skipped.
 */
#include "missions/framework/types/Mission_CollectCoinsWithinTimeframe.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_CollectCoinsWithinTimeframe::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    if (evt.GameController == nullptr)
        return currentProgress;
    const double now = evt.GameController->RealTimeSinceStartup();
    if (collectTimes.FollowPause(evt, now))
        return currentProgress;
    // Old collections are dropped on every event that gets here, which lets progress fall even
    // when no coin comes in.
    collectTimes.Prune(now, Timeframe);
    if (const auto* coin = MissionEventAs<MissionEvent_CollectedCoin>(evt))
        collectTimes.Record(now, coin->CoinValue);
    return collectTimes.Count();
}

void Mission_CollectCoinsWithinTimeframe::ResetProgress()
{
    Mission_CollectCoins::ResetProgress();
    collectTimes.Clear();
}

void Mission_CollectCoinsWithinTimeframe::ReadParameters(MissionAssetNode& node)
{
    node.Read("Timeframe", Timeframe);
    // Written as a negation so that NaN fails too, along with the default 0.
    if (!(Timeframe > 0))
        node.Fail("Timeframe", "must be greater than 0");
}

} // namespace Tallowby::Missions
