/*
 * Maps the type names written in mission assets to the classes that implement them. One table
 * pairs each name with a function that makes a default-constructed mission. Both public functions
 * rest on it: one exposes its names, the other searches it and calls the matching function.
 */
#include "missions/framework/MissionTypes.h"

#include "missions/framework/types/Mission_CollectCoinsWithinTimeframe.h"
#include "missions/framework/types/Mission_CompleteLevels.h"
#include "missions/framework/types/Mission_Die.h"
#include "missions/framework/types/Mission_EndlessScore.h"
#include "missions/framework/types/Mission_EndlessScoreKillsOnly.h"
#include "missions/framework/types/Mission_EquipGear.h"
#include "missions/framework/types/Mission_Jump.h"
#include "missions/framework/types/Mission_KillEnemiesWithPattern.h"
#include "missions/framework/types/Mission_KillEnemiesWithinTimeframe.h"
#include "missions/framework/types/Mission_LetPowerupsExpire.h"
#include "missions/framework/types/Mission_OpenGearChest.h"
#include "missions/framework/types/Mission_SimultaneousPowerups.h"
#include "missions/framework/types/Mission_SlowTime.h"
#include "missions/framework/types/Mission_SpendCoins.h"
#include "missions/framework/types/Mission_TotalCoins.h"

#include <array>
#include <utility>

namespace Tallowby::Missions {

namespace {

// Gives every mission class a maker with the same signature, so that its address fits a Factory
// pointer; the derived unique_ptr converts to the base one on return.
template <typename T> std::unique_ptr<MissionBase> Make() { return std::make_unique<T>(); }

using Factory = std::unique_ptr<MissionBase> (*)();

// A new mission type needs a row here before an asset can use it. Renaming a string makes assets
// that still carry the old one fail to load.
constexpr std::pair<std::string_view, Factory> FACTORIES[] = {
    {"Mission_CollectCoins", &Make<Mission_CollectCoins>},
    {"Mission_CollectCoinsWithinTimeframe", &Make<Mission_CollectCoinsWithinTimeframe>},
    {"Mission_CollectPowerups", &Make<Mission_CollectPowerups>},
    {"Mission_LetPowerupsExpire", &Make<Mission_LetPowerupsExpire>},
    {"Mission_CompleteLevels", &Make<Mission_CompleteLevels>},
    {"Mission_Die", &Make<Mission_Die>},
    {"Mission_EndlessScore", &Make<Mission_EndlessScore>},
    {"Mission_EndlessScoreKillsOnly", &Make<Mission_EndlessScoreKillsOnly>},
    {"Mission_KillEnemies", &Make<Mission_KillEnemies>},
    {"Mission_KillEnemiesWithinTimeframe", &Make<Mission_KillEnemiesWithinTimeframe>},
    {"Mission_KillEnemiesWithPattern", &Make<Mission_KillEnemiesWithPattern>},
    {"Mission_EquipGear", &Make<Mission_EquipGear>},
    {"Mission_Jump", &Make<Mission_Jump>},
    {"Mission_OpenGearChest", &Make<Mission_OpenGearChest>},
    {"Mission_SimultaneousPowerups", &Make<Mission_SimultaneousPowerups>},
    {"Mission_SlowTime", &Make<Mission_SlowTime>},
    {"Mission_SpendCoins", &Make<Mission_SpendCoins>},
    {"Mission_TotalCoins", &Make<Mission_TotalCoins>},
};

// Built at compile time from the table's first column and sized by it, so the two lists cannot
// drift apart.
constexpr std::array<std::string_view, std::size(FACTORIES)> TYPE_NAMES = [] {
    std::array<std::string_view, std::size(FACTORIES)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = FACTORIES[i].first;
    return names;
}();

} // namespace

// The span refers to static storage, so callers may keep it.
std::span<const std::string_view> MissionTypeNames() { return TYPE_NAMES; }

// Compares exact, case-sensitive names from the top of the table: "Mission_Jump" gives a new
// mission, while "mission_jump" gives null, which ReadMission reports as a bad Type field.
std::unique_ptr<MissionBase> CreateMissionOfType(std::string_view typeName)
{
    for (const auto& [name, make] : FACTORIES)
        if (name == typeName)
            return make();
    return nullptr;
}

} // namespace Tallowby::Missions
