#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The powerups that fell past the player in this run lie in a range.
class Condition_PowerupsMissed final : public ConditionBase {
public:
    int MissedPowerupsMin = -1;
    int MissedPowerupsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
