/*
 * Compares the player's kill count with two bounds read from the asset. The condition stores no
 * count of its own, so nothing here needs resetting between runs.
 */
#include "missions/framework/conditions/Condition_EnemiesKilled.h"

namespace Tallowby::Missions {

bool Condition_EnemiesKilled::AssessCondition(const MissionEventBase& evt) const
{
    return WithPlayer(evt, "[Mission Condition - Enemies Killed] Player could not be found. Evaluating FALSE.",
                      [&](const MissionPlayerView& player) { return InIntRange(player.Kills(), KillsMin, KillsMax); });
}

void Condition_EnemiesKilled::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.Read("KillsMin", KillsMin);
    node.Read("KillsMax", KillsMax);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
