#pragma once

#include "missions/framework/MissionEventEnums.h"
#include "missions/framework/MissionEventKind.h"
#include "shared/ChestType.h"
#include "shared/LevelSetIdentifier.h"
#include "shared/PowerupEnum.h"

#include <string_view>

namespace Tallowby::Missions {

class MissionGameView;

// Root of every countable action reported to missions. An event is made for one occurrence,
// handed to MissionController::DispatchMissionEvent and dropped; its identity is its exact class
// (Kind()), never a base class.
class MissionEventBase {
public:
    // Left empty by raisers; the game's pre-trigger hook fills it before any mission sees the
    // event, so conditions can read the mode, level and player even for events raised in menus.
    const MissionGameView* GameController = nullptr;

    MissionEventKind Kind() const { return kind_; }
    std::string_view ClassName() const { return MissionEventClassName(kind_); }

protected:
    explicit MissionEventBase(MissionEventKind kind) : kind_(kind) {}
    MissionEventBase(const MissionEventBase&) = default;
    MissionEventBase& operator=(const MissionEventBase&) = default;
    ~MissionEventBase() = default;

private:
    MissionEventKind kind_;
};

// The event as its concrete class, or null when it is of another class.
template <typename E> const E* MissionEventAs(const MissionEventBase& evt)
{
    return evt.Kind() == E::KIND ? static_cast<const E*>(&evt) : nullptr;
}

class MissionEvent_NewSessionStarted final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::NewSessionStarted;
    MissionEvent_NewSessionStarted() : MissionEventBase(KIND) {}
};

class MissionEvent_ReturnedToTitle final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::ReturnedToTitle;
    MissionEvent_ReturnedToTitle() : MissionEventBase(KIND) {}
};

class MissionEvent_LevelStarted final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::LevelStarted;
    MissionEvent_LevelStarted(LevelSetIdentifier levelSet, int levelNumber)
        : MissionEventBase(KIND), LevelSet(levelSet), LevelNumber(levelNumber)
    {}
    LevelSetIdentifier LevelSet;
    // 1-based within the set.
    int LevelNumber;
};

class MissionEvent_EndlessStarted final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::EndlessStarted;
    MissionEvent_EndlessStarted() : MissionEventBase(KIND) {}
};

class MissionEvent_PlayerJumped final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::PlayerJumped;
    explicit MissionEvent_PlayerJumped(int jumpCount) : MissionEventBase(KIND), JumpCount(jumpCount) {}
    // Jumps since the player last touched a surface, this one included: 1, 2 or 3.
    int JumpCount;
};

class MissionEvent_PlayerLanded final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::PlayerLanded;
    MissionEvent_PlayerLanded() : MissionEventBase(KIND) {}
};

class MissionEvent_SlowMo final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::SlowMo;
    explicit MissionEvent_SlowMo(float duration) : MissionEventBase(KIND), Duration(duration) {}
    // Real seconds of slowed time.
    float Duration;
};

class MissionEvent_CollectedCoin final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::CollectedCoin;
    explicit MissionEvent_CollectedCoin(int coinValue) : MissionEventBase(KIND), CoinValue(coinValue) {}
    // 2 with the double-coins mod, else 1.
    int CoinValue;
};

class MissionEvent_MissedCoin final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::MissedCoin;
    MissionEvent_MissedCoin() : MissionEventBase(KIND) {}
};

class MissionEvent_CollectedPowerup final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::CollectedPowerup;
    explicit MissionEvent_CollectedPowerup(PowerupEnum powerupType) : MissionEventBase(KIND), PowerupType(powerupType)
    {}
    PowerupEnum PowerupType;
};

class MissionEvent_MissedPowerup final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::MissedPowerup;
    explicit MissionEvent_MissedPowerup(PowerupEnum powerupType) : MissionEventBase(KIND), PowerupType(powerupType) {}
    PowerupEnum PowerupType;
};

class MissionEvent_PowerupExpired final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::PowerupExpired;
    explicit MissionEvent_PowerupExpired(PowerupEnum powerupType) : MissionEventBase(KIND), PowerupType(powerupType) {}
    PowerupEnum PowerupType;
};

// Carries the killed enemy's type rather than the enemy itself: that is all missions read of it,
// and the framework cannot hold a game object.
class MissionEvent_EnemyDied final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::EnemyDied;
    MissionEvent_EnemyDied(EnemyType killedEnemyType, DeathType killType)
        : MissionEventBase(KIND), KilledEnemyType(killedEnemyType), KillType(killType)
    {}
    EnemyType KilledEnemyType;
    DeathType KillType;
};

class MissionEvent_PlayerDied final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::PlayerDied;
    MissionEvent_PlayerDied() : MissionEventBase(KIND) {}
};

class MissionEvent_LevelFailed final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::LevelFailed;
    MissionEvent_LevelFailed() : MissionEventBase(KIND) {}
};

class MissionEvent_EndlessEnded final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::EndlessEnded;
    MissionEvent_EndlessEnded() : MissionEventBase(KIND) {}
};

class MissionEvent_LevelCompleted final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::LevelCompleted;
    MissionEvent_LevelCompleted() : MissionEventBase(KIND) {}
};

class MissionEvent_GamePaused final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::GamePaused;
    explicit MissionEvent_GamePaused(bool paused) : MissionEventBase(KIND), Paused(paused) {}
    // The new pause state.
    bool Paused;
};

class MissionEvent_Periodic final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::Periodic;
    MissionEvent_Periodic() : MissionEventBase(KIND) {}
};

class MissionEvent_CurrencyBalanceUpdated final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::CurrencyBalanceUpdated;
    MissionEvent_CurrencyBalanceUpdated(int newBalance, int changeInBalance)
        : MissionEventBase(KIND), NewBalance(newBalance), ChangeInBalance(changeInBalance)
    {}
    int NewBalance;
    // New balance minus old balance; negative when coins were spent.
    int ChangeInBalance;
};

class MissionEvent_GearChestOpened final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::GearChestOpened;
    MissionEvent_GearChestOpened(::ChestType chestType, ChestSource source)
        : MissionEventBase(KIND), ChestType(chestType), Source(source)
    {}
    ::ChestType ChestType;
    ChestSource Source;
};

class MissionEvent_GearEquipped final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::GearEquipped;
    MissionEvent_GearEquipped() : MissionEventBase(KIND) {}
};

class MissionEvent_NewMissionsStarted final : public MissionEventBase {
public:
    static constexpr MissionEventKind KIND = MissionEventKind::NewMissionsStarted;
    MissionEvent_NewMissionsStarted() : MissionEventBase(KIND) {}
};

} // namespace Tallowby::Missions
