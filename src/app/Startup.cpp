#include "app/GameHooks.h"

#include "app/SaveStartup.h"
#include "frontend/AutoplayBot.h"
#include "frontend/RunStarter.h"
#include "platform/Engine.h"

void StartUpGame(engine::Engine& engine, const Options& options)
{
    StartUpSavedRecord(engine);
    if (options.autoplay)
        engine.Get<AutoplayBot>();
    if (options.mode == "endless") {
        // Start the run as soon as the home scene is in, without waiting for a tap.
        static engine::Event<engine::Scene&, engine::LoadSceneMode>::Subscription autostart;
        autostart = engine.scenes().sceneLoaded.Subscribe([&engine](engine::Scene&, engine::LoadSceneMode) {
            if (auto* starter = engine.world().FindObjectOfType<RunStarter>())
                starter->playOnStart = true;
        });
    }
}

void ShutDownGame(engine::Engine& engine) {}

std::string DefaultFirstScene(engine::Engine& engine)
{
    return engine.scenes().Exists("Loading") ? "Loading" : "Sandbox";
}
