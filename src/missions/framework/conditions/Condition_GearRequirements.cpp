/*
 * Checks the equipped skin, accessory and player effect against six optional sub-conditions, three
 * by rarity and three by item id. AssessCondition passes the event's game controller to AssessFor,
 * which runs the six in turn. Each goes through SubConditionPasses, which settles the cases that
 * need no lookup and otherwise calls the given lambda to learn whether the equipped item is in the
 * list.
 */
#include "missions/framework/conditions/Condition_GearRequirements.h"

#include "missions/framework/MissionEnumNames.h"

#include <algorithm>

namespace Tallowby::Missions {

namespace {

constexpr std::string_view MISSING_CONTROLLER =
    "[Mission Condition - Gear Requirements] Game controller could not be found. Evaluating FALSE.";

template <typename T> bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void ReadRarity(MissionAssetNode& parent, std::string_view field, Condition_GearRequirements::RarityCondition& out)
{
    // Without this object the sub-condition keeps its defaults, ANY and an empty list, and so
    // passes.
    if (auto node = parent.Object(field)) {
        node->ReadEnum("ConditionType", out.ConditionType, std::span(CONDITION_TYPE_NAMES));
        node->ReadEnumList("GearRarities", out.GearRarities, std::span(COSMETIC_RARITY_NAMES));
        node->ExpectNoOtherFields();
    }
}

void ReadItemIds(MissionAssetNode& parent, std::string_view field, Condition_GearRequirements::ItemIDCondition& out)
{
    if (auto node = parent.Object(field)) {
        node->ReadEnum("ConditionType", out.ConditionType, std::span(CONDITION_TYPE_NAMES));
        node->Read("IDs", out.IDs);
        node->ExpectNoOtherFields();
    }
}

// ANY needs no lookup at all, so a mission with only ANY sub-conditions never touches the game.
template <typename Present>
bool SubConditionPasses(ConditionType type, const MissionGameView* gameController, Present&& present)
{
    // Tested before the null check, so an ANY sub-condition passes even without a game controller.
    if (type != ConditionType::REQUIRED && type != ConditionType::DISALLOWED)
        return true;
    // A missing controller fails REQUIRED and DISALLOWED alike, since nothing can be said about
    // the equipped item.
    if (gameController == nullptr) {
        engine::Log::Error(MISSING_CONTROLLER);
        return false;
    }
    return PassesConditionType(type, present(*gameController));
}

} // namespace

bool Condition_GearRequirements::AssessCondition(const MissionEventBase& evt) const
{
    return AssessFor(evt.GameController);
}

bool Condition_GearRequirements::AssessFor(const MissionGameView* gameController) const
{
    // Evaluation stops at the first failure, so without a controller the error is logged at most
    // once per call, by the first sub-condition that isn't ANY.
    return RarityPasses(SkinRarityCondition, CosmeticType::SKIN, gameController) &&
           RarityPasses(AccessoryRarityCondition, CosmeticType::ACCESSORY, gameController) &&
           RarityPasses(EffectRarityCondition, CosmeticType::PLAYER_EFFECT, gameController) &&
           ItemIdPasses(SkinItemIDCondition, CosmeticType::SKIN, gameController) &&
           ItemIdPasses(AccessoryItemIDCondition, CosmeticType::ACCESSORY, gameController) &&
           ItemIdPasses(EffectItemIDCondition, CosmeticType::PLAYER_EFFECT, gameController);
}

bool Condition_GearRequirements::RarityPasses(const RarityCondition& condition, CosmeticType type,
                                              const MissionGameView* gameController) const
{
    return SubConditionPasses(condition.ConditionType, gameController, [&](const MissionGameView& game) {
        // An item whose rarity can't be found counts as not listed, as does every item when
        // GearRarities is empty.
        const std::optional<CosmeticRarity> rarity = game.CosmeticItemRarity(game.EquippedCosmeticItem(type));
        return rarity && Contains(condition.GearRarities, *rarity);
    });
}

bool Condition_GearRequirements::ItemIdPasses(const ItemIDCondition& condition, CosmeticType type,
                                              const MissionGameView* gameController) const
{
    return SubConditionPasses(condition.ConditionType, gameController, [&](const MissionGameView& game) {
        // The equipped id is compared as it stands. With IDs 3 and 8, an equipped 8 counts as
        // present and a 5 does not.
        return Contains(condition.IDs, game.EquippedCosmeticItem(type));
    });
}

void Condition_GearRequirements::Read(MissionAssetNode& node)
{
    ReadEnable(node);
    ReadRarity(node, "SkinRarityCondition", SkinRarityCondition);
    ReadRarity(node, "AccessoryRarityCondition", AccessoryRarityCondition);
    ReadRarity(node, "EffectRarityCondition", EffectRarityCondition);
    ReadItemIds(node, "SkinItemIDCondition", SkinItemIDCondition);
    ReadItemIds(node, "AccessoryItemIDCondition", AccessoryItemIDCondition);
    ReadItemIds(node, "EffectItemIDCondition", EffectItemIDCondition);
    node.ExpectNoOtherFields();
}

} // namespace Tallowby::Missions
