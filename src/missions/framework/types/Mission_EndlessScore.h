#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Sums the score of endless runs: the progress at the run's start plus the run's current score.
// With the NewSessionStarted reset trigger it asks for the score of a single run instead.
class Mission_EndlessScore final : public MissionType<Mission_EndlessScore, MissionBase> {
public:
    Mission_EndlessScore()
        : MissionType({MissionEventKind::EndlessStarted, MissionEventKind::EndlessEnded, MissionEventKind::Periodic,
                       MissionEventKind::GamePaused})
    {}

    std::string_view TypeName() const override { return "Mission_EndlessScore"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ResetProgress() override;

private:
    int startingProgress = 0;
    // Only a copy that has seen the run start counts, so a copy made mid-run counts nothing.
    bool acceptingProgress = false;
};

} // namespace Tallowby::Missions
