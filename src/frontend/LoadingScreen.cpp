/*
 * Runs the start-up as one coroutine: the record is loaded first, then the home scene loads in the
 * background and is held back until no authentication is pending.
 */
#include "frontend/LoadingScreen.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "save/DataManager.h"
#include "services/LocalizationManager.h"

void LoadingScreen::Start()
{
    engine::Log::Info("[LoadingScreen] Start()");
    // The frame rate is the program's (60); release builds already log nothing.
    StartCoroutine(Load());
}

engine::Task LoadingScreen::Load()
{
    co_await DataManager::instance().Init();
    engine::Log::Warning("[Load] - init done");
    LocalizationManager::instance();
    mainSceneLoadOperation_ = engine().scenes().LoadSceneAsync(HOME_SCENE, engine::LoadSceneMode::Single);
    // Without this the scene could take over while isAuthenticating is still set; when the flag is
    // false the loop is skipped.
    mainSceneLoadOperation_->allowSceneActivation = false;
    while (isAuthenticating)
        co_await engine::NextFrame();
    mainSceneLoadOperation_->allowSceneActivation = true;
}
