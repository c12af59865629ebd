/*
 * Tests which challenge level is being played. AssessCondition first asks for level mode and then
 * leaves set and number to LevelMatches, which Conditions also calls directly.
 */
#include "missions/framework/conditions/Condition_ChallengeLevel.h"

#include "missions/framework/MissionEnumNames.h"

namespace Tallowby::Missions {

bool Condition_ChallengeLevel::AssessCondition(const MissionEventBase& evt) const
{
    return WithGameController(
        evt, "[Mission Condition - Challenge Level] Game controller could not be found. Evaluating FALSE.",
        [&](const MissionGameView& gameController) {
            // Outside LEVEL mode the set and number are not asked for.
            return gameController.CurrentGameMode() == GameMode::LEVEL && LevelMatches(gameController);
        });
}

bool Condition_ChallengeLevel::LevelMatches(const MissionGameView& gameController) const
{
    if (gameController.CurrentLevelSet() != LevelSet)
        return false;
    const int level = gameController.CurrentLevelNumber();
    // With LevelNumber 5, level 7 passes only when OrAbove is set, while level 5 passes either
    // way.
    return OrAbove ? level >= LevelNumber : level == LevelNumber;
}

void Condition_ChallengeLevel::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    node.ReadEnum("LevelSet", LevelSet, std::span(LEVEL_SET_NAMES));
    node.Read("LevelNumber", LevelNumber);
    node.Read("OrAbove", OrAbove);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
