#include "frontend/RunStarter.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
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
    const bool tap = engine().input().GetMouseButtonDown(0);
    if ((playOnStart && !started_) || tap) {
        started_ = true;
        gc->Play(GameMode::ENDLESS);
    }
}
