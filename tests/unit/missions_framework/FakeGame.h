/*
 * Stands in for the running game when missions are tested: plain fields that a test sets directly,
 * served through the read-only view interfaces missions use. FakeGame owns a FakePlayer and hands
 * out a pointer to it, and At puts a pointer to the game into an event so that it can be delivered
 * straight to a mission. Nothing is copied on the way, so a field changed between two events is
 * seen by the second.
 */
#pragma once

#include "missions/framework/MissionGameView.h"

#include <map>
#include <vector>

namespace missions_test {

using namespace Tallowby::Missions;

// A player character reduced to the counters missions read.
struct FakePlayer final : MissionPlayerView {
    int score = 0;
    float realTimeSinceFirstJump = 0;
    int totalJumps = 0;
    int totalDoubleJumps = 0;
    int kills = 0;
    int currencyCollected = 0;
    int coinsMissed = 0;
    int powerupsCollected = 0;
    int powerupsMissed = 0;
    std::vector<PowerupEnum> activePowerups;
    // Separates having no skin, reported as nullopt, from wearing a skin without traits, reported
    // as an empty span.
    bool hasSkin = true;
    std::vector<PlayerTraits> skinTraits;

    int Score() const override { return score; }
    float RealTimeSinceFirstJump() const override { return realTimeSinceFirstJump; }
    int TotalJumps() const override { return totalJumps; }
    int TotalDoubleJumps() const override { return totalDoubleJumps; }
    int Kills() const override { return kills; }
    int CurrencyCollected() const override { return currencyCollected; }
    int CoinsMissed() const override { return coinsMissed; }
    int PowerupsCollected() const override { return powerupsCollected; }
    int PowerupsMissed() const override { return powerupsMissed; }
    // The span views the vector directly, so changing the vector's size can leave an earlier span
    // dangling.
    std::span<const PowerupEnum> ActivePowerups() const override { return activePowerups; }
    std::optional<std::span<const PlayerTraits>> EquippedSkinTraits() const override
    {
        if (!hasSkin)
            return std::nullopt;
        return std::span<const PlayerTraits>(skinTraits);
    }
};

// The run controller and saved record as plain fields; counts catalogue lookups so tests can
// tell that a condition did not look anything up.
struct FakeGame final : MissionGameView {
    GameMode mode = GameMode::ENDLESS;
    LevelSetIdentifier levelSet = LevelSetIdentifier::Classic;
    int levelNumber = 1;
    bool hasPlayer = true;
    FakePlayer player;
    // Time stands still until a test moves it, so time windows do not depend on how fast the test
    // runs.
    double now = 0;
    int balance = 0;
    std::map<LevelSetIdentifier, int> highestUnlocked;
    // Values are item ids, and the rarity table below is keyed by the same ids; a skin lookup goes
    // from SKIN to 100 and from 100 to HERO.
    std::map<CosmeticType, int> equipped = {
        {CosmeticType::SKIN, 100}, {CosmeticType::ACCESSORY, 200}, {CosmeticType::PLAYER_EFFECT, 300}};
    std::map<int, CosmeticRarity> rarities = {
        {100, CosmeticRarity::HERO}, {200, CosmeticRarity::HERO}, {300, CosmeticRarity::HERO}};
    // Mutable because the lookups that count themselves are const members of the view.
    mutable int lookups = 0;

    GameMode CurrentGameMode() const override { return mode; }
    LevelSetIdentifier CurrentLevelSet() const override { return levelSet; }
    int CurrentLevelNumber() const override { return levelNumber; }
    const MissionPlayerView* Player() const override { return hasPlayer ? &player : nullptr; }
    double RealTimeSinceStartup() const override { return now; }
    int CurrencyBalance() const override { return balance; }
    int HighestUnlockedLevel(LevelSetIdentifier set) const override
    {
        auto it = highestUnlocked.find(set);
        // A level set without an entry reports 0 as its highest unlocked level.
        return it != highestUnlocked.end() ? it->second : 0;
    }
    int EquippedCosmeticItem(CosmeticType type) const override
    {
        ++lookups;
        // Throws std::out_of_range for a type missing from the map, so a test that removes an
        // entry must not look it up.
        return equipped.at(type);
    }
    std::optional<CosmeticRarity> CosmeticItemRarity(int itemId) const override
    {
        ++lookups;
        auto it = rarities.find(itemId);
        return it != rarities.end() ? std::optional(it->second) : std::nullopt;
    }
};

// An event addressed to the fake game, as the game's pre-trigger hook would leave it.
template <typename E> E At(const FakeGame& game, E evt)
{
    // The event is a copy but keeps the address of the caller's game, so the game has to outlive
    // the event.
    evt.GameController = &game;
    return evt;
}

} // namespace missions_test
