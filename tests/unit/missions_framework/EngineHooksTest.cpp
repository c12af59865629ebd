/*
 * Checks the points where the mission code meets the engine: task host objects in the world, keys
 * from the frame's input, and pools read from the resource store. Each test starts its own
 * TestEngine, declared ahead of the controller or asset reader that uses it, so that the engine is
 * destroyed last.
 */
#include "TestPools.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include "missions/framework/MissionCoroutineRunner.h"
#include "missions/framework/MissionPoolReader.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

using namespace missions_test;
using testing_support::LogCapture;
using testing_support::TestEngine;

TEST(MissionEngineHooks, EachWorkingCopyHasATaskHostThatGoesWithIt)
{
    TestEngine engine;
    PoolSet pools = TwelvePools();
    MissionSaveData data = RecordWithMissions({{2, 0}, {4, 0}, {5, 0}}, 7);
    MissionController controller(data, {}, pools.Loader());
    engine::GameObject* host = engine->world().Find("MissionCoroutineRunner_4");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<MissionCoroutineRunner>(), nullptr);
    // Host names carry the mission's index in the pool, not its position among the current
    // missions: index 4 is the second entry of {2, 4, 5}.
    EXPECT_EQ(controller.CurrentMissions()[1]->CoroutineRunner(), host);

    controller.DEBUG_SetMissions({0, 1, 3});
    // The old host is looked up only after a step of the engine, so the test does not demand that
    // it vanish at the very moment the missions are replaced.
    engine.Step();
    EXPECT_EQ(engine->world().Find("MissionCoroutineRunner_4"), nullptr);
    EXPECT_NE(engine->world().Find("MissionCoroutineRunner_3"), nullptr);
}

TEST(MissionEngineHooks, DevelopmentKeysAreReadFromTheFramesInput)
{
    TestEngine engine;
    PoolSet pools = TwelvePools();
    MissionSaveData data;
    MissionController controller(data, {}, pools.Loader());
    LogCapture log;
    engine::Input& input = engine->input();
    input.InjectKey(engine::Key::L, true);
    // The injected key counts as going down in the frame that begins here, which is what
    // DEBUG_Update reacts to.
    input.BeginFrame();
    controller.DEBUG_Update(input);
    EXPECT_TRUE(log.Contains("[MissionController] DEBUG: Checking mission progress..."));
    log.Clear();
    input.BeginFrame(); // still held, but no longer going down
    controller.DEBUG_Update(input);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MissionEngineHooks, PoolsLoadFromTheResourceStore)
{
    TestEngine engine;
    MissionPoolAssets assets(engine->resources());
    std::shared_ptr<const MissionPool> pool = assets.Load("Missions/MissionPools/01_Introductory1");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->UniqueID, "01_Introductory1");
    LogCapture log;
    // A missing asset gives a null pool and a log line rather than an exception, so callers have
    // to check the result.
    EXPECT_EQ(assets.Load("Missions/MissionPools/00_Missing"), nullptr);
    EXPECT_TRUE(log.Contains("[MissionController] Mission pool asset not found: Missions/MissionPools/00_Missing"));
}
