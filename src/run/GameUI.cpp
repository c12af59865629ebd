/*
 * Shows a run's numbers by polling: each frame Update reads the score and coins from the current
 * player and the best score from the game controller, and Show rewrites only a label that has
 * fallen out of date. The powerup icons work by event instead, being handed a new PowerupManager
 * when PlayerSpawned goes out. SetGameController ties both to one controller and may be called
 * again with another, or with null.
 */
#include "run/GameUI.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "run/ActivePowerupIndicator.h"
#include "run/GameController.h"
#include "run/PlayerController.h"

#include <string>

void GameUI::DescribeFields(engine::Fields& f)
{
    f("gameController", gameController);
    f("bestScoreText", bestScoreText);
    f("currentScoreText", currentScoreText);
    f("currencyCollectedText", currencyCollectedText);
    f("currencyCollectedContainer", currencyCollectedContainer);
}

void GameUI::Start() { SetGameController(gameController.get()); }

void GameUI::SetGameController(GameController* game)
{
    // Dropped before the null check, so an old controller can no longer hand its players to this
    // display.
    spawnedSubscription_ = {};
    gameController = game;
    if (!game)
        return;
    spawnedSubscription_ = game->PlayerSpawned.Subscribe([this](PlayerController& p) { HandPowerupsTo(&p); });
    // The first player may have been spawned before this display's first frame.
    HandPowerupsTo(game->Player());
}

void GameUI::HandPowerupsTo(PlayerController* player)
{
    PowerupManager* manager = player ? player->Powerups() : nullptr;
    for (auto* indicator : gameObject().GetComponentsInChildren<ActivePowerupIndicator>(true))
        indicator->SetPowerupManager(manager);
}

void GameUI::ShowCurrencyContainer(bool show)
{
    if (engine::GameObject* container = currencyCollectedContainer.get())
        container->SetActive(show);
}

void GameUI::Update()
{
    GameController* game = gameController.get();
    if (!game)
        return;
    // With no player there is nothing to read, and the score and coin labels keep their last
    // numbers.
    if (const PlayerController* player = game->Player()) {
        Show(currentScoreText.get(), player->Score(), shownScore_);
        Show(currencyCollectedText.get(), player->CurrencyCollected, shownCoins_);
    }
    Show(bestScoreText.get(), game->Highscore, shownBest_);
}

void GameUI::Show(engine::Text* label, int value, ShownNumber& shown)
{
    if (!label || (label == shown.label && value == shown.value && label->text == shown.text))
        return;
    label->text = std::to_string(value);
    shown = {label, value, label->text};
}
