/*
 * Answers the missions' questions by reading the run controller, its player and the saved record
 * at each call; only the player wrapper is kept between calls. Player() asks PlayerCharacter() for
 * the living character and hands out a PlayerMissionView that reads straight from it. A missing
 * run controller yields defaults instead of an error: endless mode, the Classic set, level 1 and
 * no player.
 */
#include "missions/GameMissionView.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "save/DataManager.h"
#include "world/LevelSet.h"

int PlayerMissionView::Score() const { return player_.Score(); }
float PlayerMissionView::RealTimeSinceFirstJump() const { return player_.RealTimeSinceFirstJump; }
int PlayerMissionView::TotalJumps() const { return player_.TotalJumps; }
int PlayerMissionView::TotalDoubleJumps() const { return player_.TotalDoubleJumps; }
int PlayerMissionView::Kills() const { return player_.Kills; }
int PlayerMissionView::CurrencyCollected() const { return player_.CurrencyCollected; }
int PlayerMissionView::CoinsMissed() const { return player_.CoinsMissed; }
int PlayerMissionView::PowerupsCollected() const { return player_.PowerupsCollected; }
int PlayerMissionView::PowerupsMissed() const { return player_.PowerupsMissed; }

std::span<const PowerupEnum> PlayerMissionView::ActivePowerups() const
{
    // Without a powerup manager the span is empty, which a mission reads the same way as no active
    // powerups.
    if (const PowerupManager* powerups = player_.Powerups())
        return powerups->ActivePowerups();
    return {};
}

std::optional<std::span<const PlayerTraits>> PlayerMissionView::EquippedSkinTraits() const
{
    // The result holds a value on every call, though the return type allows none; the traits come
    // from the equipped skin, not from player_.
    return std::span<const PlayerTraits>(EquippedSkin().Traits);
}

GameMissionView::GameMissionView(engine::Handle<GameController> gameController) : gameController_(gameController) {}

GameMode GameMissionView::CurrentGameMode() const
{
    const GameController* game = gameController_.get();
    return game ? game->CurrentGameMode : GameMode::ENDLESS;
}

LevelSetIdentifier GameMissionView::CurrentLevelSet() const
{
    const GameController* game = gameController_.get();
    const LevelSet* set = game ? game->currentLevelSet : nullptr;
    // Before any level has been played the story's set stands for the level mode.
    return set ? set->Identifier() : LevelSetIdentifier::Classic;
}

int GameMissionView::CurrentLevelNumber() const
{
    const GameController* game = gameController_.get();
    return game ? game->currentLevel : 1;
}

PlayerController* GameMissionView::PlayerCharacter() const
{
    GameController* game = gameController_.get();
    PlayerController* player = game ? game->Player() : nullptr;
    // A dead character counts as none, so Player() returns null from the death until a living
    // character is in place.
    return player && !player->IsDead() ? player : nullptr;
}

const Tallowby::Missions::MissionPlayerView* GameMissionView::Player() const
{
    const PlayerController* player = PlayerCharacter();
    // The wrapper is rebuilt only when the character's address changes, so repeated calls return
    // the same pointer. A pointer kept by a caller goes stale at the next change, including the
    // change to no player.
    if (player != playerFor_) {
        player_.reset();
        if (player)
            player_.emplace(*player);
        playerFor_ = player;
    }
    return player_ ? &*player_ : nullptr;
}

double GameMissionView::RealTimeSinceStartup() const { return engine::Engine::Current().time().realtimeAsDouble(); }

int GameMissionView::CurrencyBalance() const { return DataManager::instance().saveState.CurrencyBalance(); }

int GameMissionView::HighestUnlockedLevel(LevelSetIdentifier levelSet) const
{
    return DataManager::instance().saveState.GetHighestLevelUnlockedForSet(levelSet);
}

int GameMissionView::EquippedCosmeticItem(CosmeticType type) const
{
    return DataManager::instance().saveState.GetEquippedCosmeticItemByType(type);
}

std::optional<CosmeticRarity> GameMissionView::CosmeticItemRarity(int itemId) const
{
    // An id the catalogue does not know gives nullopt, which a caller can tell from a real rarity.
    if (const CosmeticItem* item = CosmeticCatalogue::FindItem(itemId))
        return item->Rarity;
    return std::nullopt;
}
