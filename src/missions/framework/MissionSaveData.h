#pragma once

#include "missions/framework/MissionProgressMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tallowby::Missions {

// The mission progress kept in the player's record; members in their stored order.
struct MissionSaveData {
    std::int32_t MissionsCompleted = 0;
    std::int32_t MissionRewardsClaimed = 0;
    std::map<std::string, std::int32_t> MissionPoolCompletionCount;
    std::string MissionPoolName;
    std::vector<bool> MissionCompletionStatus;
    MissionProgressMap CurrentMissions; // in the order the missions were drawn
    bool HasSeenMissionTutorial = false;

    bool operator==(const MissionSaveData&) const = default;
};

} // namespace Tallowby::Missions
