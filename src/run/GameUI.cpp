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

void GameUI::Start()
{
    SetGameController(gameController.get());
}

void GameUI::SetGameController(GameController* game)
{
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
    if (const PlayerController* player = game->Player()) {
        if (auto* score = currentScoreText.get())
            score->text = std::to_string(player->Score());
        if (auto* coins = currencyCollectedText.get())
            coins->text = std::to_string(player->CurrencyCollected);
    }
    if (auto* best = bestScoreText.get())
        best->text = std::to_string(game->Highscore);
}
