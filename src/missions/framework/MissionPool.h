#pragma once

#include "missions/framework/MissionBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Tallowby::Missions {

// An authored, ordered set of missions the controller draws from three at a time.
class MissionPool {
public:
    std::string UniqueID;
    // May be chosen again once every pool has been completed.
    bool Repeatable = true;
    bool CanSkipMissions = true;
    int CostToSkipOneMission = 100;
    // A mission's position is its mission index, the key its progress is saved under.
    std::vector<std::unique_ptr<MissionBase>> Missions;
};

} // namespace Tallowby::Missions
