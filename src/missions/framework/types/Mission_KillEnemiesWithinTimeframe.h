#pragma once

#include "missions/framework/types/Mission_KillEnemies.h"
#include "missions/framework/types/TimeWindow.h"

namespace Tallowby::Missions {

// Progress is the number of matching kills within the last Timeframe seconds of unpaused real
// time: a kill streak that must be kept up.
class Mission_KillEnemiesWithinTimeframe final
    : public MissionType<Mission_KillEnemiesWithinTimeframe, Mission_KillEnemies> {
public:
    float Timeframe = 0.0f;

    Mission_KillEnemiesWithinTimeframe()
        : MissionType(MissionEventKindSet{MissionEventKind::EnemyDied, MissionEventKind::Periodic,
                                          MissionEventKind::GamePaused})
    {}

    std::string_view TypeName() const override { return "Mission_KillEnemiesWithinTimeframe"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ResetProgress() override;
    void ReadParameters(MissionAssetNode& node) override;

    // For the run timer.
    int NumberOfValidKills() const { return killTimes.Count(); }
    double OldestKillTime() const { return killTimes.Oldest(); }

private:
    TimeWindow killTimes;
};

} // namespace Tallowby::Missions
