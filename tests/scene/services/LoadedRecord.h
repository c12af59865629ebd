#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "save/DataManager.h"
#include "shared/LevelSetIdentifier.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace services_testing {

struct RecordLoader : engine::ComponentOf<RecordLoader> {};

// Fake services in place of the device's; the engine owns them, the test scripts them.
inline engine::FakeServices* InstallFakeServices(testing_support::TestEngine& engine)
{
    auto fakes = std::make_unique<engine::FakeServices>();
    engine::FakeServices* installed = fakes.get();
    engine->Get<engine::Services>().Install(std::move(fakes));
    return installed;
}

// Brings a fresh record in the way start-up does, so that screens may read and change it.
inline void LoadRecord(testing_support::TestEngine& engine)
{
    auto& loader = engine::CreateGameObject("record loader").AddComponent<RecordLoader>();
    const auto init = loader.StartCoroutine(DataManager::instance().Init());
    for (int i = 0; i < 600 && loader.IsCoroutineRunning(init); ++i)
        engine.Step();
    EXPECT_TRUE(DataManager::instance().IsInited());
}

// Classic's four tutorial levels complete: the home scene opens on its menus instead of sending
// the player into the first of them.
inline void CompleteTutorial()
{
    for (int level = 0; level < 4; ++level)
        DataManager::instance().saveState.SetLevelComplete(LevelSetIdentifier::Classic, level);
}

// Back for another day: past the tutorial and the missions card, today's reward claimed, so the
// home scene opens on the bare home menu.
inline void MakeReturningPlayer()
{
    CompleteTutorial();
    SaveState& record = DataManager::instance().saveState;
    record.MissionSaveData().HasSeenMissionTutorial = true;
    record.SetHasClaimedDailyRewardToday(true);
}

} // namespace services_testing
