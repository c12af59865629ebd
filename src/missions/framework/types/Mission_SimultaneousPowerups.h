#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts half-second ticks spent with enough powerups active at once (optionally particular ones).
class Mission_SimultaneousPowerups final : public MissionType<Mission_SimultaneousPowerups, MissionBase> {
public:
    int requiredSimultaneousPowerups = 3;
    Condition_ActivePowerups powerupConditions;

    Mission_SimultaneousPowerups() : MissionType({MissionEventKind::Periodic, MissionEventKind::GamePaused}) {}

    std::string_view TypeName() const override { return "Mission_SimultaneousPowerups"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
