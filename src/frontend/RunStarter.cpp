#include "frontend/RunStarter.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/UiSystem.h"
#include "run/GameController.h"
#include "run/PlayerController.h"

void RunStarter::DescribeFields(engine::Fields& f)
{
    f("gameController", gameController);
    f("playOnStart", playOnStart);
}

void RunStarter::Update()
{
    GameController* gc = gameController.get();
    if (!gc || gc->Playing)
        return;
    // A run is starting (its first 0.1 s) while the player is spawned but not yet live.
    if (started_ && gc->Player() && !gc->Player()->IsDead() && !gc->Player()->hasGameStarted)
        return;
    // A tap on the HUD (the pause button) is the HUD's, not a request for a run.
    auto* ui = engine().Find<engine::UiSystem>();
    const bool tap = engine().input().GetMouseButtonDown(0) && !(ui && ui->IsPointerOverUI());
    if ((playOnStart && !started_) || tap) {
        started_ = true;
        gc->Play(GameMode::ENDLESS);
    }
}
