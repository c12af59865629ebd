#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts powerups picked up, of one kind or of any.
class Mission_CollectPowerups : public MissionType<Mission_CollectPowerups, MissionBase> {
public:
    enum class RequiredPowerupType : int { ANY = 0, TRIPLE_JUMP = 1, SUPER_SLOW_MO = 2, SHURIKENS = 3 };

    RequiredPowerupType requiredPowerupType = RequiredPowerupType::ANY;

    Mission_CollectPowerups() : MissionType({MissionEventKind::CollectedPowerup}) {}

    std::string_view TypeName() const override { return "Mission_CollectPowerups"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;

    // Throws std::invalid_argument for an authored value outside the four.
    bool PowerupTypeMatches(PowerupEnum powerupType) const;

protected:
    using MissionType::MissionType;
};

} // namespace Tallowby::Missions
