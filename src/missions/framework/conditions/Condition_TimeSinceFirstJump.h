#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// Real seconds since the run's first jump lie in a range; any negative bound is open.
class Condition_TimeSinceFirstJump final : public ConditionBase {
public:
    float SecondsMin = -1.0f;
    float SecondsMax = -1.0f;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
