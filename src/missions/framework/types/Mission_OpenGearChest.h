#pragma once

#include "missions/framework/MissionBase.h"

#include <vector>

namespace Tallowby::Missions {

// Counts chest openings of the valid types; reward chests count only when allowed.
class Mission_OpenGearChest final : public MissionType<Mission_OpenGearChest, MissionBase> {
public:
    std::vector<ChestType> validChests;
    bool allowRewards = false;

    Mission_OpenGearChest() : MissionType({MissionEventKind::GearChestOpened}) {}

    std::string_view TypeName() const override { return "Mission_OpenGearChest"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
