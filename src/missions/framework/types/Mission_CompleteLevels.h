/*
 * Adds one to the progress for whatever event it is given, so it relies on being passed only the
 * LevelCompleted kind named in its constructor.
 */
#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts completed levels.
class Mission_CompleteLevels final : public MissionType<Mission_CompleteLevels, MissionBase> {
public:
    Mission_CompleteLevels() : MissionType({MissionEventKind::LevelCompleted}) {}

    std::string_view TypeName() const override { return "Mission_CompleteLevels"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override { return currentProgress + 1; }
};

} // namespace Tallowby::Missions
