/*
 * Compares the player's count of collected powerups with two bounds read from the asset. It looks
 * at the total alone, so the kind of powerup makes no difference to the result.
 */
#include "missions/framework/conditions/Condition_PowerupsCollected.h"

namespace Tallowby::Missions {

bool Condition_PowerupsCollected::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Powerups Collected] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return InIntRange(player.PowerupsCollected(), PowerupsMin, PowerupsMax);
                      });
}

void Condition_PowerupsCollected::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("PowerupsMin", PowerupsMin);
    node.Read("PowerupsMax", PowerupsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
