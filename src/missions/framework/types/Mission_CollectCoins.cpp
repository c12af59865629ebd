/*
 * Adds a coin's value to the progress on each collected-coin event and returns the progress
 * unchanged for other events.
 */
#include "missions/framework/types/Mission_CollectCoins.h"

namespace Tallowby::Missions {

int Mission_CollectCoins::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const auto* coin = MissionEventAs<MissionEvent_CollectedCoin>(evt);
    return coin != nullptr ? currentProgress + coin->CoinValue : currentProgress;
}

} // namespace Tallowby::Missions
