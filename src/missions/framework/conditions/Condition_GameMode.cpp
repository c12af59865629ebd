/*
 * Compares the current game mode with the one read from the asset. The comparison sits in Matches,
 * so the event test here and the check outside events in Conditions give the same answer.
 */
#include "missions/framework/conditions/Condition_GameMode.h"

#include "missions/framework/MissionEnumNames.h"

namespace Tallowby::Missions {

bool Condition_GameMode::AssessCondition(const MissionEventBase& evt) const
{
    return WithGameController(evt,
                              "[Mission Condition - Game Mode] Game controller could not be found. Evaluating FALSE.",
                              [&](const MissionGameView& gameController) { return Matches(gameController); });
}

void Condition_GameMode::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.ReadEnum("GameMode", GameMode, std::span(GAME_MODE_NAMES));
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
