#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The run's kills lie in a range.
class Condition_EnemiesKilled final : public ConditionBase {
public:
    int KillsMin = -1;
    int KillsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
