#pragma once

#include "missions/framework/conditions/ConditionBase.h"

namespace Tallowby::Missions {

// The powerups picked up in this run lie in a range.
class Condition_PowerupsCollected final : public ConditionBase {
public:
    int PowerupsMin = -1;
    int PowerupsMax = -1;

    bool AssessCondition(const MissionEventBase& evt) const override;
    void Read(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
