#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class GameController;
class PlayerController;

// The in-run numbers: the run's score and coins and the saved best score, and the powerup icons
// below it, handed each new player. The pause button is the front end's.
class GameUI : public engine::ComponentOf<GameUI> {
public:
    engine::Handle<GameController> gameController;
    engine::Handle<engine::Text> bestScoreText;
    engine::Handle<engine::Text> currentScoreText;
    engine::Handle<engine::Text> currencyCollectedText;
    engine::Handle<engine::GameObject> currencyCollectedContainer;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;

    void SetGameController(GameController* game);
    void ShowCurrencyContainer(bool show);

private:
    // A label and the number it was last given, so that the text is only formatted again when
    // the number changed (or something else rewrote the label).
    struct ShownNumber {
        const engine::Text* label = nullptr;
        int value = 0;
        std::string text;
    };
    static void Show(engine::Text* label, int value, ShownNumber& shown);
    void HandPowerupsTo(PlayerController* player);

    ShownNumber shownScore_, shownCoins_, shownBest_;

    engine::Event<PlayerController&>::Subscription spawnedSubscription_;
};
