/*
 * Tests two player counters, total jumps and total double jumps, each against its own pair of
 * bounds from the asset.
 */
#include "missions/framework/conditions/Condition_JumpsPerformed.h"

namespace Tallowby::Missions {

bool Condition_JumpsPerformed::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Jumps Performed] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) {
                          // Both ranges must hold, and the double jumps are not looked at once the
                          // jumps fail. To limit one counter alone, the other's bounds must let
                          // every count through.
                          return InIntRange(player.TotalJumps(), JumpsMin, JumpsMax) &&
                                 InIntRange(player.TotalDoubleJumps(), DoubleJumpsMin, DoubleJumpsMax);
                      });
}

void Condition_JumpsPerformed::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("JumpsMin", JumpsMin);
    node.Read("JumpsMax", JumpsMax);
    node.Read("DoubleJumpsMin", DoubleJumpsMin);
    node.Read("DoubleJumpsMax", DoubleJumpsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
