#include "app/GameHooks.h"

#include "platform/Engine.h"

void StartUpGame(engine::Engine& engine, const Options& options) {}

void ShutDownGame(engine::Engine& engine) {}

std::string DefaultFirstScene(engine::Engine& engine)
{
    return engine.scenes().Exists("Loading") ? "Loading" : "Sandbox";
}
