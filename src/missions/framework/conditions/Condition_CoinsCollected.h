#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The coins collected in this run lie in a range.
class Condition_CoinsCollected final : public ConditionBase {
public:
    int CoinsMin = -1;
    int CoinsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
