#include "app/GameHooks.h"

#include "app/SaveStartup.h"
#include "frontend/AutoplayBot.h"
#include "frontend/RunRequest.h"
#include "platform/Engine.h"

void StartUpGame(engine::Engine& engine, const Options& options)
{
    StartUpSavedRecord(engine);
    if (options.autoplay)
        engine.Get<AutoplayBot>();
    if (options.mode == "endless")
        engine.Get<RunRequest>().endlessAtOnce = true;
    engine.Get<RunRequest>().developmentBuild = options.dev;
}

void ShutDownGame(engine::Engine& engine) {}

std::string DefaultFirstScene(engine::Engine& engine)
{
    return engine.scenes().Exists("Loading") ? "Loading" : "Sandbox";
}
