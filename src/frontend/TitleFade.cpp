#include "frontend/TitleFade.h"

#include "frontend/SceneController.h"
#include "frontend/TweenUtils.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "run/PlayerController.h"

void TitleFade::DescribeFields(engine::Fields& f)
{
    f("nameText", nameText);
    f("modeText", modeText);
    f("hintText", hintText);
}

void TitleFade::Start()
{
    GameController* game = engine().world().FindObjectOfType<GameController>();
    if (!game)
        return;
    game_ = game;
    startedSubscription_ = game->GameStarted.Subscribe([this] {
        FadeOut(nameText);
        FadeOut(modeText);
    });
}

void TitleFade::Update()
{
    if (hintText && FirstLaunchMade())
        FadeOut(hintText);
    ShowOnlyWhereItBelongs();
}

void TitleFade::ShowOnlyWhereItBelongs()
{
    // The story's pages and the panels dim the shaft behind them; the title would show through,
    // under their buttons, naming the endless mode.
    const SceneController* front = SceneController::instance();
    const FrontEndScreen screen = front ? front->screen() : FrontEndScreen::Home;
    const bool covered = screen == FrontEndScreen::LevelSetChoice || screen == FrontEndScreen::LevelPage ||
                         screen == FrontEndScreen::FadingToLevel || screen == FrontEndScreen::Overlay;
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && canvas->enabled() == covered)
        canvas->SetEnabled(!covered);
}

bool TitleFade::FirstLaunchMade() const
{
    const GameController* game = game_.get();
    const PlayerController* player = game ? game->Player() : nullptr;
    // The first launch is the one that sets the camera going and starts the run's clock.
    return game && game->Playing && player && player->tickLevelTimer;
}

void TitleFade::FadeOut(engine::Handle<engine::Text>& label)
{
    engine::Text* text = label.get();
    label = {}; // once gone, gone for this title
    if (!text || !text->gameObject().activeSelf())
        return;
    engine::Handle<engine::GameObject> object(text->gameObject());
    TweenUtils::FadeTextOut(*text, FADE_SECONDS, [object] {
        if (engine::GameObject* o = object.get())
            o->SetActive(false);
    });
}
