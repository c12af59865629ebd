/*
 * Funnels save requests into one coroutine at a time. SaveLocal finds or creates the controller
 * and hands over to RequestSave, which starts SaveProcess or, while saving_ is set, only raises
 * needsToResave. SaveProcess awaits the record's local save and goes round again for as long as
 * that flag was raised meanwhile.
 */
#include "save/SaveController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "save/DataManager.h"

void SaveController::SaveLocal()
{
    if (!instance())
        engine::CreateGameObject("SaveController").AddComponent<SaveController>();
    if (SaveController* controller = instance())
        controller->RequestSave();
}

void SaveController::Awake()
{
    if (!ClaimInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
}

void SaveController::OnDestroy() { ReleaseInstance(); }

void SaveController::RequestSave()
{
    engine::Log::Info("[SaveController] Save requested...");
    if (saving_) {
        engine::Log::Info("[SaveController] Save already in progress. Resave will be triggered upon completion.");
        needsToResave = true;
        return;
    }
    // Set before the coroutine starts, because a process that finishes inside StartCoroutine
    // clears it again; the check below then sees false and does not take a finished save for a
    // refused one.
    saving_ = true;
    currentLocalSaveProcess = StartCoroutine(SaveProcess());
    if (saving_ && !IsCoroutineRunning(currentLocalSaveProcess)) {
        // The engine refused the task (the controller is disabled): nothing is saving.
        saving_ = false;
        currentLocalSaveProcess = 0;
        engine::Log::Warning("[SaveController] Save could not start");
    }
}

void SaveController::ForgetSaveProcess()
{
    saving_ = false;
    currentLocalSaveProcess = 0;
}

engine::Task SaveController::SaveProcess()
{
    // A process stopped half-way (the controller disabled or destroyed) must not leave the next
    // request waiting for a save that will never complete.
    struct ForgetIfStopped {
        SaveController* owner;
        ~ForgetIfStopped()
        {
            if (owner)
                owner->ForgetSaveProcess();
        }
    } stopped{this};

    do {
        engine::Log::Info("[SaveController] Saving...");
        // Cleared before the save, not after: three requests arriving during the await leave it
        // true and cause one more pass.
        needsToResave = false;
        co_await DataManager::instance().saveState.SaveLocal();
        engine::Log::Info(std::string("[SaveController] Save completed") +
                          (needsToResave ? ", but resave is required." : "!"));
    } while (needsToResave);
    stopped.owner = nullptr;
    ForgetSaveProcess();
}
