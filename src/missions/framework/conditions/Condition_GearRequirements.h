#pragma once

#include "missions/framework/conditions/ConditionBase.h"

#include <vector>

namespace Tallowby::Missions {

// What the player must (or must not) wear, by rarity and by item id, per cosmetic type. Reads the
// saved record's equipped items, not the event.
class Condition_GearRequirements final : public ConditionBase {
public:
    using ConditionType = Tallowby::Missions::ConditionType;

    struct RarityCondition {
        Condition_GearRequirements::ConditionType ConditionType = ConditionType::ANY;
        std::vector<CosmeticRarity> GearRarities;
    };
    struct ItemIDCondition {
        Condition_GearRequirements::ConditionType ConditionType = ConditionType::ANY;
        std::vector<int> IDs;
    };

    RarityCondition SkinRarityCondition;
    RarityCondition AccessoryRarityCondition;
    RarityCondition EffectRarityCondition;
    ItemIDCondition SkinItemIDCondition;
    ItemIDCondition AccessoryItemIDCondition;
    ItemIDCondition EffectItemIDCondition;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;

    // The test itself, also asked outside events (where a mission card leads).
    bool AssessFor(const MissionGameView* gameController) const;

private:
    bool RarityPasses(const RarityCondition& condition, CosmeticType type, const MissionGameView* gameController) const;
    bool ItemIdPasses(const ItemIDCondition& condition, CosmeticType type, const MissionGameView* gameController) const;
};

} // namespace Tallowby::Missions
