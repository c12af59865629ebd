#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The run's jumps and double jumps both lie in their ranges.
class Condition_JumpsPerformed final : public ConditionBase {
public:
    int JumpsMin = -1;
    int JumpsMax = -1;
    int DoubleJumpsMin = -1;
    int DoubleJumpsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
