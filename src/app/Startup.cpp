#include "app/GameHooks.h"

#include "app/SaveStartup.h"
#include "platform/Engine.h"

void StartUpGame(engine::Engine& engine, const Options& options) { StartUpSavedRecord(engine); }

void ShutDownGame(engine::Engine& engine) {}

std::string DefaultFirstScene(engine::Engine& engine)
{
    return engine.scenes().Exists("Loading") ? "Loading" : "Sandbox";
}
