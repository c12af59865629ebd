#include "world/RunStartRoll.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "run/GameController.h"

GameController* RunStartRoll::Arm(const char* errorLine, std::function<void()> roll)
{
    GameController* gc = engine::Engine::Current().world().FindObjectOfType<GameController>();
    if (!gc) {
        engine::Log::Error(errorLine);
        return nullptr;
    }
    if (gc->Playing) {
        roll();
        return gc;
    }
    // Once only: a marker that survives into a later run must not roll again.
    started_ = gc->GameStarted.Subscribe([this, roll = std::move(roll)] {
        if (rolled_)
            return;
        rolled_ = true;
        roll();
    });
    return gc;
}
