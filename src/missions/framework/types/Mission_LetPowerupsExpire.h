#pragma once

#include "missions/framework/types/Mission_CollectPowerups.h"

#include <map>

namespace Tallowby::Missions {

// Counts matching powerups that expired without ever being used while active. Use is read from a
// player counter that the powerup drives: double jumps for the jump and slow-motion powerups,
// kills for shurikens.
class Mission_LetPowerupsExpire final : public MissionType<Mission_LetPowerupsExpire, Mission_CollectPowerups> {
public:
    Mission_LetPowerupsExpire()
        : MissionType(MissionEventKindSet{MissionEventKind::CollectedPowerup, MissionEventKind::PowerupExpired})
    {}

    std::string_view TypeName() const override { return "Mission_LetPowerupsExpire"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ResetProgress() override;

private:
    // Throws std::invalid_argument for a powerup outside the three.
    static int UsesCount(PowerupEnum powerupType, const MissionPlayerView& player);

    std::map<PowerupEnum, int> initialUsesByPowerupType;
};

} // namespace Tallowby::Missions
