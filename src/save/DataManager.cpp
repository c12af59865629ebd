#include "save/DataManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

DataManager::DataManager(engine::Engine& engine)
    : saveState(engine.prefs(), engine.dataDir()),
      quitSubscription_(engine.onQuit.Subscribe([this] { SaveBeforeQuit(); }))
{}

DataManager& DataManager::instance() { return engine::Engine::Current().Get<DataManager>(); }

engine::Task DataManager::Init()
{
    if (isInited_)
        co_return;
    if (initRunning_) {
        // Started already (by the program before the first scene): wait for that one.
        while (!isInited_)
            co_await engine::NextFrame();
        co_return;
    }
    initRunning_ = true;
    co_await saveState.LoadLocal();
    // A load that could not even start (another operation running) leaves nothing to update.
    if (saveState.Data() && saveState.LastAppliedUpdateReleaseDate() != UPDATE_RELEASE_DATE)
        saveState.ApplyDataUpdates(UPDATE_RELEASE_DATE);
    isInited_ = true;
    initRunning_ = false;
}

void DataManager::SaveBeforeQuit()
{
    // Before Init has loaded anything there is nothing of this session to keep, and writing
    // would replace a file that was never read.
    if (!saveState.Data())
        return;
    saveState.SaveLocalNow();
}
