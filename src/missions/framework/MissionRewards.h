#pragma once

#include <vector>

namespace Tallowby::Missions {

// What one mission pays when its set of three is claimed; granting is the game's business.
struct MissionRewards {
    int CoinReward = 0;
    // Cosmetic item ids.
    std::vector<int> GearRewards;
};

} // namespace Tallowby::Missions
