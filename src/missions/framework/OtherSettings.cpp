/*
 * Decides where a click on a mission card leads and reads the authored card settings. The authored
 * primary action is the fallback, used when neither a locked level nor unsuitable gear redirects
 * the player.
 */
#include "missions/framework/OtherSettings.h"

#include "missions/framework/conditions/Conditions.h"

#include <array>

namespace Tallowby::Missions {

namespace {

using Action = OtherSettings::OnMissionCardClickedAction;

constexpr std::array<EnumName<Action>, 5> ACTION_NAMES = {{
    {"UNDEFINED", Action::UNDEFINED},
    {"ENDLESS", Action::ENDLESS},
    {"LEVEL", Action::LEVEL},
    {"LEVEL_SELECTION", Action::LEVEL_SELECTION},
    {"GEAR_SELECTION", Action::GEAR_SELECTION},
}};

} // namespace

// The level check comes first, so a locked level wins over wrong gear. It is skipped without a
// game view, whereas the trait and gear checks still run and receive the null pointer.
Action OtherSettings::GetOnClickDestination(const MissionGameView* gameController, const Conditions& conditions) const
{
    const Action primary = onMissionCardClickedPrimaryAction;
    const Condition_ChallengeLevel& challenge = conditions.ChallengeLevel;
    if ((primary == Action::LEVEL || primary == Action::LEVEL_SELECTION) && challenge.EnableCondition &&
        gameController != nullptr) {
        const int highestUnlocked = gameController->HighestUnlockedLevel(challenge.LevelSet);
        // With level 5 required, a highest unlocked level of 3 redirects and 5 does not; 0 means
        // no record and does not redirect either.
        if (highestUnlocked != 0 && highestUnlocked < challenge.LevelNumber)
            return Action::LEVEL_SELECTION;
    }
    if ((conditions.TraitRequirements.EnableCondition && !conditions.TraitRequirements.AssessFor(gameController)) ||
        (conditions.GearRequirements.EnableCondition && !conditions.GearRequirements.AssessFor(gameController)))
        return Action::GEAR_SELECTION;
    return primary;
}

void OtherSettings::Read(MissionAssetNode& node)
{
    node.Read("ShowRetryButtonOnLevelComplete", ShowRetryButtonOnLevelComplete);
    node.ReadEnum("onMissionCardClickedPrimaryAction", onMissionCardClickedPrimaryAction, std::span(ACTION_NAMES));
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
