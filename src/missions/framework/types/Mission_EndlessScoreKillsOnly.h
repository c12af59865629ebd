#pragma once

#include "missions/framework/types/Mission_KillEnemies.h"

namespace Tallowby::Missions {

// Counts the score earned by matching kills alone in endless runs.
class Mission_EndlessScoreKillsOnly final : public MissionType<Mission_EndlessScoreKillsOnly, Mission_KillEnemies> {
public:
    // What one kill adds to an endless run's score.
    static constexpr int POINTS_PER_KILL = 75;

    Mission_EndlessScoreKillsOnly() : MissionType(MissionEventKindSet{MissionEventKind::EnemyDied}) {}

    std::string_view TypeName() const override { return "Mission_EndlessScoreKillsOnly"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
};

} // namespace Tallowby::Missions
