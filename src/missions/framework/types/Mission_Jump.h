#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts jumps of the chosen kinds: from a surface, double, triple.
class Mission_Jump final : public MissionType<Mission_Jump, MissionBase> {
public:
    bool countSingleJumps = false;
    bool countDoubleJumps = false;
    bool countTripleJumps = false;

    Mission_Jump() : MissionType({MissionEventKind::PlayerJumped}) {}

    std::string_view TypeName() const override { return "Mission_Jump"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;
    void ReadParameters(MissionAssetNode& node) override;
};

} // namespace Tallowby::Missions
