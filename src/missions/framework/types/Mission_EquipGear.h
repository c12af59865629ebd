#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts the moments the equipped set is applied or new missions start; authored with gear or
// trait conditions, so a player already wearing qualifying gear completes it right after drawing.
class Mission_EquipGear final : public MissionType<Mission_EquipGear, MissionBase> {
public:
    Mission_EquipGear() : MissionType({MissionEventKind::GearEquipped, MissionEventKind::NewMissionsStarted}) {}

    std::string_view TypeName() const override { return "Mission_EquipGear"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override { return currentProgress + 1; }
};

} // namespace Tallowby::Missions
