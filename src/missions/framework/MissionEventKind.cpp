/*
 * Turns an event kind into its printable class name by using the kind's number as an index into a
 * constant table.
 */
#include "missions/framework/MissionEventKind.h"

#include <array>

namespace Tallowby::Missions {

namespace {

// Rows must follow the enumerators' order, since position is the only link: PlayerJumped is 4 and
// so takes the fifth row. A kind inserted before NewMissionsStarted raises the count, and
// forgetting its row still compiles, shifting later names and leaving the last one empty.
constexpr std::array<std::string_view, MISSION_EVENT_KIND_COUNT> CLASS_NAMES = {
    "Tallowby::Missions::MissionEvent_NewSessionStarted",
    "Tallowby::Missions::MissionEvent_ReturnedToTitle",
    "Tallowby::Missions::MissionEvent_LevelStarted",
    "Tallowby::Missions::MissionEvent_EndlessStarted",
    "Tallowby::Missions::MissionEvent_PlayerJumped",
    "Tallowby::Missions::MissionEvent_PlayerLanded",
    "Tallowby::Missions::MissionEvent_SlowMo",
    "Tallowby::Missions::MissionEvent_CollectedCoin",
    "Tallowby::Missions::MissionEvent_MissedCoin",
    "Tallowby::Missions::MissionEvent_CollectedPowerup",
    "Tallowby::Missions::MissionEvent_MissedPowerup",
    "Tallowby::Missions::MissionEvent_PowerupExpired",
    "Tallowby::Missions::MissionEvent_EnemyDied",
    "Tallowby::Missions::MissionEvent_PlayerDied",
    "Tallowby::Missions::MissionEvent_LevelFailed",
    "Tallowby::Missions::MissionEvent_EndlessEnded",
    "Tallowby::Missions::MissionEvent_LevelCompleted",
    "Tallowby::Missions::MissionEvent_GamePaused",
    "Tallowby::Missions::MissionEvent_Periodic",
    "Tallowby::Missions::MissionEvent_CurrencyBalanceUpdated",
    "Tallowby::Missions::MissionEvent_GearChestOpened",
    "Tallowby::Missions::MissionEvent_GearEquipped",
    "Tallowby::Missions::MissionEvent_NewMissionsStarted",
};

} // namespace

// The view points at a string literal, so callers may keep it.
std::string_view MissionEventClassName(MissionEventKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // The underlying type is unsigned, so one upper bound suffices; a value cast from 23 or more
    // gets the base class name.
    return index < CLASS_NAMES.size() ? CLASS_NAMES[index] : std::string_view("Tallowby::Missions::MissionEventBase");
}

} // namespace Tallowby::Missions
