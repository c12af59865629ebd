#pragma once

#include "missions/framework/types/Mission_CollectCoins.h"
#include "missions/framework/types/TimeWindow.h"

namespace Tallowby::Missions {

// Progress is the number of coin units collected within the last Timeframe seconds of unpaused
// real time: it rises with collections and falls as they age out.
class Mission_CollectCoinsWithinTimeframe final
    : public MissionType<Mission_CollectCoinsWithinTimeframe, Mission_CollectCoins> {
public:
    float Timeframe = 0.0f;

    Mission_CollectCoinsWithinTimeframe()
        : MissionType(MissionEventKindSet{MissionEventKind::CollectedCoin, MissionEventKind::Periodic,
                                          MissionEventKind::GamePaused})
    {}

    std::string_view TypeName() const override { return "Mission_CollectCoinsWithinTimeframe"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ResetProgress() override;
    void ReadParameters(MissionAssetNode& node) override;

    // For the run timer.
    int NumberOfValidCollects() const { return collectTimes.Count(); }
    double OldestCollectTime() const { return collectTimes.Oldest(); }

private:
    TimeWindow collectTimes;
};

} // namespace Tallowby::Missions
