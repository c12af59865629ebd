/*
 * Steps an animator state machine through JSON graphs in fixed time slices and checks its state,
 * current frame and fired events. The state machine tests share one enemy graph through a small
 * wrapper that advances the machine and collects event names, while the controller and clip tests
 * parse graphs of their own. After setting a parameter, a test runs at least one step before it
 * reads the resulting state, whereas Play and Reset are followed by checks or steps directly.
 */
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/anim/AnimatorController.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using nlohmann::json;

namespace {

// A ranged enemy's graph: idles, aims while it sees the player, shoots once per aiming pass.
const char* kEnemy = R"({
  "parameters": [
    {"name": "CanSeePlayer", "type": "bool"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "frames": ["idle0", "idle1"], "fps": 10, "loop": true},
    {"name": "Aim", "frames": ["aim0", "aim1", "aim2", "aim3"], "fps": 10, "loop": true,
     "speedParameter": "Speed",
     "events": [{"frame": 0, "function": "PlayAimingSFX"}, {"frame": 3, "function": "FireBullet"}]},
    {"name": "Hurt", "frames": ["hurt0", "hurt1"], "fps": 10, "loop": false,
     "events": [{"frame": 2, "function": "AnimEv_AnimFinished"}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "CanSeePlayer", "mode": "if"}]},
    {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "CanSeePlayer", "mode": "ifNot"}]},
    {"from": "Any", "to": "Hurt", "conditions": [{"parameter": "Hit"}]},
    {"from": "Hurt", "to": "Idle"}
  ]
})";

// Each instance parses its own controller and owns its machine, so a second instance in the same
// test starts from the default state. The calls list is not cleared between steps, so counts are
// totals since construction.
struct EnemyGraph {
    AnimatorStateMachine sm{AnimatorController::FromJson("Enemy", json::parse(kEnemy))};
    std::vector<std::string> calls;

    // The default step is half a frame at 10 fps, so two steps advance a clip by one frame. A
    // fresh event list for each step keeps an event from being copied into calls twice.
    void Frames(int n, float dt = 0.05f)
    {
        for (int i = 0; i < n; ++i) {
            std::vector<const AnimationEvent*> events;
            sm.Update(dt, events);
            for (auto* e : events)
                calls.push_back(e->function);
        }
    }
    int Count(const std::string& f) const { return static_cast<int>(std::count(calls.begin(), calls.end(), f)); }
};

} // namespace

TEST(AnimStateMachine, BoolDrivesTransitionsAndFramesFollowTheClock)
{
    EnemyGraph r;
    EXPECT_TRUE(r.sm.IsInState("Idle"));
    EXPECT_EQ(r.sm.currentFrame(), "idle0");
    r.Frames(3); // 0.15 s of a 10 fps loop
    // 0.15 s at 10 fps is 1.5 frames, which falls in the middle of the second frame, so rounding
    // in the summed time cannot change the answer.
    EXPECT_EQ(r.sm.currentFrame(), "idle1");

    r.sm.SetBool("CanSeePlayer", true);
    r.Frames(1);
    EXPECT_TRUE(r.sm.IsInState("Aim"));
    EXPECT_EQ(r.sm.currentFrame(), "aim0");
    r.sm.SetBool("CanSeePlayer", false);
    r.Frames(1);
    EXPECT_TRUE(r.sm.IsInState("Idle"));
}

TEST(AnimStateMachine, EventsFireOncePerPassAtTheirFrames)
{
    EnemyGraph r;
    r.sm.SetBool("CanSeePlayer", true);
    r.Frames(1); // enters Aim: the frame-0 event fires on entry
    EXPECT_EQ(r.calls, (std::vector<std::string>{"PlayAimingSFX"}));
    // The step that entered Aim counts towards the clip time: 1 + 5 steps of 0.05 s make 0.3 s,
    // and the 8 below bring it to 0.7 s.
    r.Frames(5); // 0.3 s: frame 3 reached once
    EXPECT_EQ(r.Count("FireBullet"), 1);
    r.Frames(8); // 0.7 s into a 0.4 s loop: a second pass began at 0.4 and fired at 0.7
    EXPECT_EQ(r.Count("PlayAimingSFX"), 2);
    EXPECT_EQ(r.Count("FireBullet"), 2);

    // One long step over several passes still reports each pass, in order.
    EnemyGraph big;
    // The bool must be true or the ifNot transition would leave Aim during the long step. In 1.0 s
    // of a 0.4 s loop, frame 0 comes at 0, 0.4 and 0.8 s and frame 3 at 0.3 and 0.7 s. The next
    // shot would be at 1.1 s, so the list ends with a third aiming sound.
    big.sm.SetBool("CanSeePlayer", true);
    big.sm.Play("Aim");
    big.Frames(1, 1.0f);
    EXPECT_EQ(big.calls, (std::vector<std::string>{"PlayAimingSFX", "FireBullet", "PlayAimingSFX", "FireBullet",
                                                   "PlayAimingSFX"}));
}

TEST(AnimStateMachine, SpeedParameterScalesTheClip)
{
    EnemyGraph r;
    r.sm.SetBool("CanSeePlayer", true);
    r.sm.Play("Aim");
    r.sm.SetFloat("Speed", 2);
    r.Frames(3); // 0.15 s at double speed = 0.3 s of clip
    EXPECT_EQ(r.sm.currentFrame(), "aim3");
    // Speed is read while the clip plays, not just on entry: at zero, ten more steps leave the
    // clip on the frame it had reached.
    r.sm.SetFloat("Speed", 0);
    r.Frames(10);
    EXPECT_EQ(r.sm.currentFrame(), "aim3");
}

TEST(AnimStateMachine, TriggerFromAnyStateIsUsedUpAndExitTimeReturns)
{
    EnemyGraph r;
    r.sm.SetBool("CanSeePlayer", true);
    r.Frames(2);
    // Hit is set once and never cleared by the test; taking the transition out of Any has to
    // consume it.
    r.sm.SetTrigger("Hit");
    r.Frames(1);
    EXPECT_TRUE(r.sm.IsInState("Hurt"));
    r.Frames(2); // 0.1 s into a 0.2 s clip: the trigger does not restart it
    EXPECT_TRUE(r.sm.IsInState("Hurt"));
    EXPECT_EQ(r.sm.currentFrame(), "hurt1");
    // The end event sits at frame 2 of a clip with frames 0 and 1, which places it at the clip's
    // end, 0.2 s. The transition from Hurt to Idle has neither a condition nor an exitTime, and it
    // waits for that end instead of firing at once.
    r.Frames(2); // clip end passed: the end event fires, then the exit back to Idle
    EXPECT_EQ(r.Count("AnimEv_AnimFinished"), 1);
    r.Frames(1);
    EXPECT_TRUE(r.sm.IsInState("Aim")) << "Hurt -> Idle, then straight on to Aim as the bool holds";

    // A trigger that is reset before the next step is withdrawn, so the transition from Any finds
    // nothing to act on.
    r.sm.SetTrigger("Hit");
    r.sm.ResetTrigger("Hit");
    r.Frames(1);
    EXPECT_FALSE(r.sm.IsInState("Hurt"));
}

TEST(AnimStateMachine, UnknownNamesWarnOnceAndResetRestoresDefaults)
{
    // The capture is created first so that it sees every warning. Three bad calls give two lines:
    // the repeated unknown name warns once, and the type mismatch adds the other. Play comes after
    // the count, so nothing it may log affects it.
    testing_support::LogCapture log;
    EnemyGraph r;
    r.sm.SetBool("Nope", true);
    r.sm.SetBool("Nope", true);
    r.sm.SetFloat("CanSeePlayer", 1); // wrong type
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.AnyContaining("Parameter 'Nope' does not exist"));
    EXPECT_FALSE(r.sm.Play("Nowhere"));

    r.sm.SetBool("CanSeePlayer", true);
    r.Frames(2);
    // Reset takes effect without a step. CanSeePlayer has no default in the graph, so it returns
    // to false, while Speed has its declared 1.
    r.sm.Reset();
    EXPECT_TRUE(r.sm.IsInState("Idle"));
    EXPECT_FALSE(r.sm.GetBool("CanSeePlayer"));
    EXPECT_FLOAT_EQ(r.sm.GetFloat("Speed"), 1.0f);
}

TEST(AnimController, RejectsBrokenGraphsWithTheFault)
{
    // Each row pairs a broken graph with a fragment of the expected message, so the wording around
    // the fragment is free to change.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "undeclared state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "X"}]}]})",
         "undeclared \"X\""},
        {R"({"parameters": [{"name": "X", "type": "colour"}], "states": [{"name": "A"}]})", "parameter type"},
        {R"({"states": [{"name": "A", "fps": 0}]})", "fps"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 2]}]}]}]})",
         "3 numbers"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "twice"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            // Only a std::runtime_error counts as a rejection. The JSON library's own exceptions
            // derive from std::exception instead, so a syntax slip in a row fails the test and is
            // not mistaken for a detected fault.
            AnimatorController::FromJson("Broken", json::parse(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST(AnimClip, TracksInterpolateAndLoopingExitTimeComesOncePerPass)
{
    auto c = AnimatorController::FromJson("Pulse", json::parse(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "states": [
        {"name": "Pulse", "loop": true, "tracks": [
          {"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": [1.5, 1.5, 1]},
                                          {"time": 1, "value": 1}]},
          {"property": "active", "path": "Glow", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]},
        {"name": "Done"}
      ],
      "transitions": [{"from": "Pulse", "to": "Done", "exitTime": 0.5, "conditions": [{"parameter": "Go"}]}]
    })"));
    // Pulse has no frames, so its length comes from the last key, at 1 s. At 0.25 s the scale is
    // halfway from 1 to 1.5, giving 1.25, and the single number 1 stands for all three components.
    // The active track does not blend: it holds 1 until the key at 0.5 s, then drops to 0.
    const AnimationClip& clip = c->states()[0].clip;
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
    EXPECT_EQ(clip.tracks[0].Sample(0.25f), (std::vector<float>{1.25f, 1.25f, 1.0f}));
    EXPECT_EQ(clip.tracks[1].Sample(0.49f), std::vector<float>{1.0f});
    EXPECT_EQ(clip.tracks[1].Sample(0.51f), std::vector<float>{0.0f});

    AnimatorStateMachine sm(c);
    std::vector<const AnimationEvent*> ev;
    // An exit time is a mark to be crossed in each pass, not a threshold that stays met. If it
    // stayed met, the machine would leave on the first step after Go became true; instead it waits
    // for 1.5 s, which the last three steps cross.
    for (int i = 0; i < 7; ++i) // 0.7 s: the 0.5 mark passed while Go was false
        sm.Update(0.1f, ev);
    sm.SetBool("Go", true);
    for (int i = 0; i < 7; ++i) // up to 1.4 s: the next mark is at 1.5
        sm.Update(0.1f, ev);
    EXPECT_TRUE(sm.IsInState("Pulse"));
    for (int i = 0; i < 3; ++i)
        sm.Update(0.1f, ev);
    EXPECT_TRUE(sm.IsInState("Done"));
}
