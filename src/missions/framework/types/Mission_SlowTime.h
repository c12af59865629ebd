#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts each time the slowed time accumulated over aimed jumps reaches requiredDuration; the
// excess of the stretch that reached it is dropped.
class Mission_SlowTime final : public MissionType<Mission_SlowTime, MissionBase> {
public:
    // Real seconds.
    float requiredDuration = 0.0f;

    Mission_SlowTime() : MissionType({MissionEventKind::SlowMo}) {}

    std::string_view TypeName() const override { return "Mission_SlowTime"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ResetProgress() override;
    void ReadParameters(MissionAssetNode& node) override;

private:
    float accumulatedDuration = 0.0f;
};

} // namespace Tallowby::Missions
