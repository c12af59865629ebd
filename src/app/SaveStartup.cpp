#include "app/SaveStartup.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "save/DataManager.h"
#include "save/SaveController.h"

void StartUpSavedRecord(engine::Engine& engine)
{
    DataManager& data = engine.Get<DataManager>();
    if (!SaveController::instance())
        engine::CreateGameObject("SaveController").AddComponent<SaveController>();
    SaveController* controller = SaveController::instance();
    const engine::TaskId init = controller->StartCoroutine(data.Init());
    // The local file is read within the first step; anything slower finishes over the next frames.
    if (controller->IsCoroutineRunning(init))
        engine::Log::Warning("[DataManager] Init() goes on after the first scene started loading");
}
