/*
 * Tests the traits of the equipped skin against a list of entries read from the asset.
 * AssessCondition only passes on the event's game controller, so AssessFor gives the same answer
 * outside events.
 */
#include "missions/framework/conditions/Condition_TraitRequirements.h"

#include "missions/framework/MissionEnumNames.h"

namespace Tallowby::Missions {

bool Condition_TraitRequirements::AssessCondition(const MissionEventBase& evt) const
{
    return AssessFor(evt.GameController);
}

bool Condition_TraitRequirements::AssessFor(const MissionGameView* gameController) const
{
    // A missing controller, player or skin all end as empty traits and share one error. That fails
    // the condition even when TraitConditions is empty.
    const MissionPlayerView* player = gameController != nullptr ? gameController->Player() : nullptr;
    const auto traits = player != nullptr ? player->EquippedSkinTraits() : std::nullopt;
    if (!traits) {
        engine::Log::Error(
            "[Mission Condition - Trait Requirements] Player skin could not be found. Evaluating FALSE.");
        return false;
    }
    return EveryListedEntryPasses(TraitConditions, &TraitCondition::Trait, *traits);
}

void Condition_TraitRequirements::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    ReadListedEntries(node, "TraitConditions", TraitConditions, "Trait", &TraitCondition::Trait, PLAYER_TRAIT_NAMES);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
