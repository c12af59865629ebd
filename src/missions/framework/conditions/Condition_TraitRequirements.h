#pragma once

#include "missions/framework/conditions/ConditionBase.h"

#include <vector>

namespace Tallowby::Missions {

// Traits the equipped skin must have or must not have.
class Condition_TraitRequirements final : public ConditionBase {
public:
    using ConditionType = Tallowby::Missions::ConditionType;

    struct TraitCondition {
        PlayerTraits Trait = PlayerTraits::FAST;
        Condition_TraitRequirements::ConditionType ConditionType = ConditionType::ANY;
    };

    std::vector<TraitCondition> TraitConditions;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;

    // The test itself, also asked outside events (where a mission card leads).
    bool AssessFor(const MissionGameView* gameController) const;
};

} // namespace Tallowby::Missions
