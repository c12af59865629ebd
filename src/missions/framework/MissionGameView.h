#pragma once

#include "shared/CosmeticEnums.h"
#include "shared/GameMode.h"
#include "shared/LevelSetIdentifier.h"
#include "shared/PlayerTraits.h"
#include "shared/PowerupEnum.h"

#include <optional>
#include <span>

// The framework sees the game only through these two views. The game implements them over its
// run controller, player character and saved record; tests implement them with plain fields.
// (The headers above hold nothing but the shared enumerations of the record and assets.)
namespace Tallowby::Missions {

// The current player character's run counters, as conditions and mission types read them.
class MissionPlayerView {
public:
    virtual ~MissionPlayerView() = default;

    virtual int Score() const = 0;
    // Real seconds since the run's first jump.
    virtual float RealTimeSinceFirstJump() const = 0;
    virtual int TotalJumps() const = 0;
    virtual int TotalDoubleJumps() const = 0;
    virtual int Kills() const = 0;
    // Coins collected in this run.
    virtual int CurrencyCollected() const = 0;
    virtual int CoinsMissed() const = 0;
    virtual int PowerupsCollected() const = 0;
    virtual int PowerupsMissed() const = 0;

    virtual std::span<const PowerupEnum> ActivePowerups() const = 0;
    // The traits of the equipped skin; empty when the player wears no known skin.
    virtual std::optional<std::span<const PlayerTraits>> EquippedSkinTraits() const = 0;
};

// The run controller and the saved record, as seen from missions. Every event carries a pointer
// to it once the game's pre-trigger hook has run.
class MissionGameView {
public:
    virtual ~MissionGameView() = default;

    virtual GameMode CurrentGameMode() const = 0;
    virtual LevelSetIdentifier CurrentLevelSet() const = 0;
    // 1-based level number within the current set.
    virtual int CurrentLevelNumber() const = 0;
    // Null while no player character exists (menus, between runs).
    virtual const MissionPlayerView* Player() const = 0;

    // The engine's unscaled clock in seconds; time-window missions measure with it.
    virtual double RealTimeSinceStartup() const = 0;

    // Saved record.
    virtual int CurrencyBalance() const = 0;
    // 0 when the set has no unlocked level recorded.
    virtual int HighestUnlockedLevel(LevelSetIdentifier levelSet) const = 0;
    virtual int EquippedCosmeticItem(CosmeticType type) const = 0;
    // Catalogue; empty for an id the catalogue does not know.
    virtual std::optional<CosmeticRarity> CosmeticItemRarity(int itemId) const = 0;
};

} // namespace Tallowby::Missions
