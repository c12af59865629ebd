#pragma once

#include "missions/framework/MissionBase.h"

namespace Tallowby::Missions {

// Counts coin units collected (a double-value coin counts two).
class Mission_CollectCoins : public MissionType<Mission_CollectCoins, MissionBase> {
public:
    Mission_CollectCoins() : MissionType({MissionEventKind::CollectedCoin}) {}

    std::string_view TypeName() const override { return "Mission_CollectCoins"; }
    int AssessProgress(const MissionEventBase& evt, int currentProgress) override;

protected:
    using MissionType::MissionType;
};

} // namespace Tallowby::Missions
