#pragma once

#include "missions/framework/MissionController.h"
#include "missions/framework/types/Mission_CollectCoins.h"

#include <map>
#include <memory>
#include <string>

namespace missions_test {

using namespace Tallowby::Missions;

// A coin mission with the given requirement, named after its pool and index.
inline std::unique_ptr<MissionBase> CoinMission(const std::string& uniqueId, int requirement)
{
    auto mission = std::make_unique<Mission_CollectCoins>();
    mission->UniqueID = uniqueId;
    mission->Objective = "Collect {0} coins (" + uniqueId + ")";
    mission->Requirement = requirement;
    mission->Rewards.CoinReward = 10;
    return mission;
}

inline std::shared_ptr<MissionPool> CoinPool(const std::string& uniqueId, int missionCount, bool repeatable = false,
                                             int requirement = 1)
{
    auto pool = std::make_shared<MissionPool>();
    pool->UniqueID = uniqueId;
    pool->Repeatable = repeatable;
    for (int i = 0; i < missionCount; ++i)
        pool->Missions.push_back(CoinMission(uniqueId + "_" + std::to_string(i), requirement));
    return pool;
}

// Pools by name, served the way the resource store would serve them.
struct PoolSet {
    std::map<std::string, std::shared_ptr<MissionPool>> byName;

    MissionPoolLoader Loader() const
    {
        return [pools = byName](const std::string& path) -> std::shared_ptr<const MissionPool> {
            const std::string prefix(MissionController::MISSION_POOL_PATH);
            if (path.rfind(prefix, 0) != 0)
                return nullptr;
            auto it = pools.find(path.substr(prefix.size()));
            return it != pools.end() ? it->second : nullptr;
        };
    }
};

// All twelve pools of the game's order, seven missions each, with the bonus pools repeatable.
inline PoolSet TwelvePools(int missionsPerPool = 7)
{
    PoolSet set;
    for (std::string_view name : MissionController::MISSION_POOL_NAMES) {
        const bool bonus = name.find("Bonus") != std::string_view::npos;
        set.byName[std::string(name)] = CoinPool(std::string(name), missionsPerPool, bonus);
    }
    return set;
}

// A record whose current missions are the given indices of the first pool, in the order given.
inline MissionSaveData RecordWithMissions(MissionProgressMap missions, int poolSize)
{
    MissionSaveData data;
    data.MissionPoolName = "01_Introductory1";
    data.MissionCompletionStatus.assign(static_cast<std::size_t>(poolSize), false);
    data.CurrentMissions = std::move(missions);
    return data;
}

} // namespace missions_test
