#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The run's score lies in a range.
class Condition_Score final : public ConditionBase {
public:
    int ScoreThresholdMin = -1;
    int ScoreThresholdMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
