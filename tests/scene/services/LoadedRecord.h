#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace services_testing {

struct RecordLoader : engine::ComponentOf<RecordLoader> {};

// Brings a fresh record in the way start-up does, so that screens may read and change it.
inline void LoadRecord(testing_support::TestEngine& engine)
{
    auto& loader = engine::CreateGameObject("record loader").AddComponent<RecordLoader>();
    const auto init = loader.StartCoroutine(DataManager::instance().Init());
    for (int i = 0; i < 600 && loader.IsCoroutineRunning(init); ++i)
        engine.Step();
    EXPECT_TRUE(DataManager::instance().IsInited());
}

} // namespace services_testing
