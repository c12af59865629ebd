/*
 * Runs coroutine tasks on a component and checks when they resume, stop and fail, then checks how
 * the clock treats scaled, paused and overlong frames. Worker's tasks append to steps at their
 * stages, so the order of that list is the evidence for what ran in which frame. StartCoroutine
 * runs a task up to its first wait, and later resumptions come from engine.Step. TestEngine frames
 * last a sixtieth of a second by default, which the frame counts below depend on.
 */
#include "platform/Task.h"
#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_support::TestEngine;

namespace {

struct Worker : ComponentOf<Worker> {
    std::vector<std::string> steps;
    bool flag = false;

    Task Child()
    {
        steps.push_back("child-start");
        co_await NextFrame();
        steps.push_back("child-end");
    }
    Task Sequence()
    {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame");
        co_await Child();
        steps.push_back("after-child");
        // The task sleeps here over any number of frames until the test sets flag, which the
        // lambda reads through this.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
    }
    Task GameSeconds(float s)
    {
        co_await WaitForSeconds(s);
        steps.push_back("game");
    }
    Task RealSeconds(float s)
    {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("real");
    }
    Task Forever()
    {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Task FailsAfterAFrame(std::function<void()> fail)
    {
        co_await NextFrame();
        co_await Child();
        // Reached on the second frame after starting: the first ends the wait above and runs Child
        // to its own wait, the second finishes Child.
        fail();
    }
    Task StopsItself()
    {
        steps.push_back("before");
        // Stopping does not cut the running body short. It goes on to the next co_await, from
        // which it is not resumed.
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back("never");
    }
};

struct TaskFixture : ::testing::Test {
    TestEngine engine;
    // Needs engine to be declared above it, since members are initialised in order and
    // CreateGameObject requires a running engine.
    Worker& w = CreateGameObject("w").AddComponent<Worker>();
};

} // namespace

TEST_F(TaskFixture, RunsToFirstWaitAtOnceThenResumesPerFrameThroughChildTasks)
{
    w.StartCoroutine(w.Sequence());
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));
    engine.Step();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "frame", "child-start"}));
    engine.Step();
    // The parent carries on in the same frame in which its child ends; no extra frame is spent on
    // returning.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin", "frame", "child-start", "child-end", "after-child"}));
    engine.Step(3);
    EXPECT_EQ(w.steps.size(), 5u);
    w.flag = true;
    engine.Step();
    EXPECT_EQ(w.steps.back(), "flag");
}

TEST_F(TaskFixture, GameTimeWaitsStretchWithTimeScaleButRealTimeWaitsDoNot)
{
    engine->time().SetTimeScale(0.5f);
    w.StartCoroutine(w.GameSeconds(1.0f));
    w.StartCoroutine(w.RealSeconds(1.0f));
    // 61 frames are just over 1 real second but about 0.51 game seconds at half speed. After 122
    // frames game time passes 1 as well.
    engine.Step(61);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"real"}));
    engine.Step(61);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TaskFixture, StopOneStopAllAndStoppedWhenOwnerIsDisabledOrDestroyed)
{
    TaskId id = w.StartCoroutine(w.Forever());
    engine.Step();
    w.StopCoroutine(id);
    engine.Step();
    // One tick comes from starting and one from the Step before the stop; a third would mean the
    // task outlived it.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"tick", "tick"}));
    EXPECT_FALSE(w.IsCoroutineRunning(id));

    w.steps.clear();
    w.StartCoroutine(w.Forever());
    w.SetEnabled(false);
    engine.Step();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"tick"}));

    w.SetEnabled(true);
    w.steps.clear();
    w.StartCoroutine(w.Forever());
    Destroy(w.gameObject());
    engine.Step(3);
    EXPECT_EQ(engine->world().tasks().Count(), 0u);
}

TEST_F(TaskFixture, ATaskMayStopItself)
{
    w.StartCoroutine(w.StopsItself());
    engine.Step(2);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine->world().tasks().Count(), 0u);
}

TEST_F(TaskFixture, AContentErrorInATaskStopsTheFrameWhileOtherErrorsAreLoggedAndPlayGoesOn)
{
    w.StartCoroutine(w.FailsAfterAFrame([] { throw std::runtime_error("a bug"); }));
    EXPECT_NO_THROW(engine.Step(3));

    w.StartCoroutine(
        w.FailsAfterAFrame([] { throw LoadError("Collectables/Coin.json: field 'value': expected a number"); }));
    w.StartCoroutine(w.Forever());
    // Forever was started after the failing task, so its tick on the next frame shows that the
    // exception did not drop the tasks behind it.
    EXPECT_THROW(engine.Step(3), LoadError);
    // The frame's pass over the tasks still ended: the next frame runs them as before.
    w.steps.clear();
    engine.Step();
    EXPECT_EQ(std::count(w.steps.begin(), w.steps.end(), "tick"), 1);
}

TEST(Time, SlowMotionStepKeepsFiftyPhysicsStepsPerRealSecondAtAnyScale)
{
    for (float scale : {1.0f, 0.5f, 0.25f, 0.1f}) {
        TestEngine engine;
        engine->time().SetTimeScale(scale);
        // The physics step shrinks with the time scale. At 0.1, 60 frames give 0.1 game seconds,
        // and 0.1 / 0.002 is still 50 steps.
        engine->time().SetFixedDeltaTime(scale * 0.02f);
        engine.Step(60);
        EXPECT_NEAR(static_cast<double>(engine->physicsStepCount()), 50.0, 1.0) << "scale " << scale;
    }
}

TEST(Time, LongFramesAreClampedAndPausedTimeStandsStill)
{
    TestEngine engine;
    // The arrow reaches the engine's own Step, which takes seconds; the wrapper's Step used
    // elsewhere counts frames.
    engine->Step(5.0);
    EXPECT_FLOAT_EQ(engine->time().deltaTime(), Time::MaximumDeltaTime);
    engine->time().SetTimeScale(0.0f);
    const float before = engine->time().time();
    engine.Step(10);
    EXPECT_EQ(engine->time().time(), before);
    EXPECT_GT(engine->time().realtimeSinceStartup(), 5.0f * 0 + Time::MaximumDeltaTime);
}
