#pragma once

#include "missions/framework/types/Mission_KillEnemies.h"

#include <vector>

namespace Tallowby::Missions {

// Progress is the position reached in an ordered pattern of kills; a kill that breaks the
// pattern starts it over (counting itself if it matches the first step).
class Mission_KillEnemiesWithPattern final : public MissionType<Mission_KillEnemiesWithPattern, MissionBase> {
public:
    std::vector<Mission_KillEnemies::KillConfiguration> killPattern;

    Mission_KillEnemiesWithPattern() : MissionType({MissionEventKind::EnemyDied}) {}

    std::string_view TypeName() const override { return "Mission_KillEnemiesWithPattern"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
