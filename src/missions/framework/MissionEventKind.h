#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Tallowby::Missions {

// One value per concrete event class. Missions and reset triggers compare an event's exact
// class; comparing this tag is that comparison, without run-time type information.
enum class MissionEventKind : std::uint8_t {
    NewSessionStarted,
    ReturnedToTitle,
    LevelStarted,
    EndlessStarted,
    PlayerJumped,
    PlayerLanded,
    SlowMo,
    CollectedCoin,
    MissedCoin,
    CollectedPowerup,
    MissedPowerup,
    PowerupExpired,
    EnemyDied,
    PlayerDied,
    LevelFailed,
    EndlessEnded,
    LevelCompleted,
    GamePaused,
    Periodic,
    CurrencyBalanceUpdated,
    GearChestOpened,
    GearEquipped,
    NewMissionsStarted,
};

inline constexpr int MISSION_EVENT_KIND_COUNT = static_cast<int>(MissionEventKind::NewMissionsStarted) + 1;

// The event's full class name, as reset-trigger log lines print it.
std::string_view MissionEventClassName(MissionEventKind kind);

// A set of event classes, as a mission's trigger list: membership is one bit test.
class MissionEventKindSet {
public:
    constexpr MissionEventKindSet() = default;
    constexpr MissionEventKindSet(std::initializer_list<MissionEventKind> kinds)
    {
        for (MissionEventKind k : kinds)
            Add(k);
    }
    constexpr void Add(MissionEventKind kind) { bits_ |= Bit(kind); }
    constexpr bool Contains(MissionEventKind kind) const { return (bits_ & Bit(kind)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const MissionEventKindSet&) const = default;

private:
    static constexpr std::uint32_t Bit(MissionEventKind kind) { return std::uint32_t{1} << static_cast<int>(kind); }
    std::uint32_t bits_ = 0;
};

} // namespace Tallowby::Missions
