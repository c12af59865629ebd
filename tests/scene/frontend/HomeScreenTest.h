#pragma once

#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

// The home scene with its front end, on a record that has been through the tutorial (no tutorial
// level, missions card or daily prompt in the way), with fake services so that ads can be scripted.
class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services = services_testing::InstallFakeServices(engine);
        services_testing::LoadRecord(engine);
        services_testing::MakeReturningPlayer();
        engine->scenes().LoadScene(SceneController::HOME_SCENE);
        engine.Step(30);
        front = SceneController::instance();
        ASSERT_NE(front, nullptr);
    }

    SaveState& Record() { return DataManager::instance().saveState; }

    testing_support::TestEngine engine;
    engine::FakeServices* services = nullptr;
    SceneController* front = nullptr;
};
