#include "missions/framework/conditions/Condition_ActivePowerups.h"

#include "missions/framework/MissionEnumNames.h"

#include <algorithm>

namespace Tallowby::Missions {

bool Condition_ActivePowerups::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Powerup Requirements] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          const std::span<const PowerupEnum> active = player.ActivePowerups();
                          return std::all_of(PowerupConditions.begin(), PowerupConditions.end(),
                                             [&](const PowerupCondition& condition) {
                                                 const bool isActive = std::find(active.begin(), active.end(),
                                                                                 condition.Powerup) != active.end();
                                                 return PassesConditionType(condition.ConditionType, isActive);
                                             });
                      });
}

void Condition_ActivePowerups::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    PowerupConditions.clear();
    for (MissionAssetNode& item : node.ObjectArray("PowerupConditions")) {
        PowerupCondition& condition = PowerupConditions.emplace_back();
        item.ReadEnum("Powerup", condition.Powerup, std::span(POWERUP_NAMES));
        item.ReadEnum("ConditionType", condition.ConditionType, std::span(CONDITION_TYPE_NAMES));
        item.ExpectNoOtherFields();
    }
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
