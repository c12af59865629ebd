/*
 * Compares the player's collected currency at the time of an event with two bounds read from the
 * asset. A bound the asset leaves out should keep its initial value of -1.
 */
#include "missions/framework/conditions/Condition_CoinsCollected.h"

namespace Tallowby::Missions {

bool Condition_CoinsCollected::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(
        evt, "[Mission Condition - Coins Collected] Player could not be found. Evaluating FALSE.",
        [&](const MissionPlayerView& player) { return InIntRange(player.CurrencyCollected(), CoinsMin, CoinsMax); });
}

void Condition_CoinsCollected::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("CoinsMin", CoinsMin);
    node.Read("CoinsMax", CoinsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
