/*
 * Adds one to the progress for an event that finds enough powerups active on the player and the
 * optional condition met. Progress is kept, not cleared, when either test fails.
 */
#include "missions/framework/types/Mission_SimultaneousPowerups.h"

#include "missions/framework/MissionGameView.h"

namespace Tallowby::Missions {

int Mission_SimultaneousPowerups::AssessProgress(const MissionEventBase& evt, int currentProgress)
{
    const MissionPlayerView* player = evt.GameController != nullptr ? evt.GameController->Player() : nullptr;
    // The number is a minimum: with 2 required, three active powerups pass as well.
    if (player == nullptr || static_cast<int>(player->ActivePowerups().size()) < requiredSimultaneousPowerups)
        return currentProgress;
    // A condition that is not enabled is skipped, so any mix of powerups will do.
    if (powerupConditions.EnableCondition && !powerupConditions.AssessCondition(evt))
        return currentProgress;
    return currentProgress + 1;
}

void Mission_SimultaneousPowerups::ReadParameters(MissionAssetNode& node)
{
    node.Read("requiredSimultaneousPowerups", requiredSimultaneousPowerups);
    // Only three powerups exist, so more could never be active at once.
    if (requiredSimultaneousPowerups < 1 || requiredSimultaneousPowerups > 3)
        node.Fail("requiredSimultaneousPowerups", "must be 1, 2 or 3");
    if (auto conditions = node.Object("powerupConditions"))
        powerupConditions.Read(*conditions);
}

} // namespace Tallowby::Missions
