/*
 * Compares the player's count of missed powerups with two bounds read from the asset. The figure
 * comes from the player view at each assessment, and the event itself serves only to reach that
 * player.
 */
#include "missions/framework/conditions/Condition_PowerupsMissed.h"

namespace Tallowby::Missions {

bool Condition_PowerupsMissed::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Powerups Missed] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return InIntRange(player.PowerupsMissed(), MissedPowerupsMin, MissedPowerupsMax);
                      });
}

void Condition_PowerupsMissed::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("MissedPowerupsMin", MissedPowerupsMin);
    node.Read("MissedPowerupsMax", MissedPowerupsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
