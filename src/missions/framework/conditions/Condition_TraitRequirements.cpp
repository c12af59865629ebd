#include "missions/framework/conditions/Condition_TraitRequirements.h"

#include "missions/framework/MissionEnumNames.h"

#include <algorithm>

namespace Tallowby::Missions {

bool Condition_TraitRequirements::AssessCondition(const MissionEventBase& evt) const
{
    return AssessFor(evt.GameController);
}

bool Condition_TraitRequirements::AssessFor(const MissionGameView* gameController) const
{
    const MissionPlayerView* player = gameController != nullptr ? gameController->Player() : nullptr;
    const auto traits = player != nullptr ? player->EquippedSkinTraits() : std::nullopt;
    if (!traits) {
        engine::Log::Error("[Mission Condition - Trait Requirements] Player skin could not be found. Evaluating FALSE.");
        return false;
    }
    return std::all_of(TraitConditions.begin(), TraitConditions.end(), [&](const TraitCondition& condition) {
        const bool has = std::find(traits->begin(), traits->end(), condition.Trait) != traits->end();
        return PassesConditionType(condition.ConditionType, has);
    });
}

void Condition_TraitRequirements::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    TraitConditions.clear();
    for (MissionAssetNode& item : node.ObjectArray("TraitConditions")) {
        TraitCondition& condition = TraitConditions.emplace_back();
        item.ReadEnum("Trait", condition.Trait, std::span(PLAYER_TRAIT_NAMES));
        item.ReadEnum("ConditionType", condition.ConditionType, std::span(CONDITION_TYPE_NAMES));
        item.ExpectNoOtherFields();
    }
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
