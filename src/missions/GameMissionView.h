#pragma once

#include "missions/framework/MissionGameView.h"
#include "platform/Handle.h"

class GameController;
class PlayerController;

// The run's player character as missions read it.
class PlayerMissionView final : public Tallowby::Missions::MissionPlayerView {
public:
    explicit PlayerMissionView(const PlayerController& player) : player_(player) {}

    int Score() const override;
    float RealTimeSinceFirstJump() const override;
    int TotalJumps() const override;
    int TotalDoubleJumps() const override;
    int Kills() const override;
    int CurrencyCollected() const override;
    int CoinsMissed() const override;
    int PowerupsCollected() const override;
    int PowerupsMissed() const override;
    std::span<const PowerupEnum> ActivePowerups() const override;
    std::optional<std::span<const PlayerTraits>> EquippedSkinTraits() const override;

private:
    const PlayerController& player_;
};

// The run controller and the saved record as missions read them: the view every delivered event
// carries. The run controller may be missing (scenes without a run): then there is no player and
// the mode is endless.
class GameMissionView final : public Tallowby::Missions::MissionGameView {
public:
    explicit GameMissionView(engine::Handle<GameController> gameController);

    GameMode CurrentGameMode() const override;
    LevelSetIdentifier CurrentLevelSet() const override;
    int CurrentLevelNumber() const override;
    const Tallowby::Missions::MissionPlayerView* Player() const override;
    double RealTimeSinceStartup() const override;
    int CurrencyBalance() const override;
    int HighestUnlockedLevel(LevelSetIdentifier levelSet) const override;
    int EquippedCosmeticItem(CosmeticType type) const override;
    std::optional<CosmeticRarity> CosmeticItemRarity(int itemId) const override;

    // The current player character, when there is one.
    PlayerController* PlayerCharacter() const;

private:
    engine::Handle<GameController> gameController_;
    // Rebuilt whenever the player character changes, so Player() never outlives its character.
    mutable std::optional<PlayerMissionView> player_;
    mutable const PlayerController* playerFor_ = nullptr;
};
