/*
 * Compares the real time since the player's first jump with two bounds in seconds. It uses the
 * seconds version of the range test because the bounds are floats, unlike those of the counting
 * conditions.
 */
#include "missions/framework/conditions/Condition_TimeSinceFirstJump.h"

namespace Tallowby::Missions {

bool Condition_TimeSinceFirstJump::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Time Since First Jump] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          return InSecondsRange(player.RealTimeSinceFirstJump(), SecondsMin, SecondsMax);
                      });
}

void Condition_TimeSinceFirstJump::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("SecondsMin", SecondsMin);
    node.Read("SecondsMax", SecondsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
