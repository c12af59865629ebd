/*
 * Compares the player's running count of missed coins with two bounds read from the asset. The
 * count is taken afresh at each assessment, so the result can change from event to event.
 */
#include "missions/framework/conditions/Condition_CoinsMissed.h"

namespace Tallowby::Missions {

bool Condition_CoinsMissed::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Coins Missed] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return InIntRange(player.CoinsMissed(), MissedCoinsMin, MissedCoinsMax);
                      });
}

void Condition_CoinsMissed::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("MissedCoinsMin", MissedCoinsMin);
    node.Read("MissedCoinsMax", MissedCoinsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
