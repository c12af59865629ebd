#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The coins that fell past the player in this run lie in a range.
class Condition_CoinsMissed final : public ConditionBase {
public:
    int MissedCoinsMin = -1;
    int MissedCoinsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
