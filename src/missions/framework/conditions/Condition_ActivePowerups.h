#pragma once

#include "missions/framework/conditions/ConditionBase.h"

#include <vector>

namespace Tallowby::Missions {

// Powerups that must (or must not) be active on the player when the event comes.
class Condition_ActivePowerups final : public ConditionBase {
public:
    using ConditionType = Tallowby::Missions::ConditionType;

    struct PowerupCondition {
        PowerupEnum Powerup = PowerupEnum::TRIPLE_JUMP;
        Condition_ActivePowerups::ConditionType ConditionType = ConditionType::ANY;
    };

    std::vector<PowerupCondition> PowerupConditions;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
