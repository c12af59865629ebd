/*
 * Adds one to the progress without looking at the event, so it relies on receiving only the
 * PlayerDied kind its constructor names.
 */
#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts deaths.
class Mission_Die final : public MissionType<Mission_Die, MissionBase> {
public:
    Mission_Die() : MissionType({MissionEventKind::PlayerDied}) {}

    std::string_view TypeName() const override { return "Mission_Die"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override { return currentProgress + 1; }
};

} // namespace Tallowby::Missions
