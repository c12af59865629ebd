#pragma once

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/Task.h"

#include <memory>

// The loading scene's one job: load the record and the texts, then bring in the home scene.
class LoadingScreen : public engine::ComponentOf<LoadingScreen> {
public:
    static constexpr bool GPGS_CLOUD_LOAD_ON_START = false;
    static constexpr const char* HOME_SCENE = "ZezirIdizadAdozOvav";

    bool isAuthenticating = false;

    void Start() override;

private:
    engine::Task Load();
    std::shared_ptr<engine::AsyncOperation> mainSceneLoadOperation_;
};
