/*
 * Tests the animator inside a running scene: sprite frames, animation events, triggers and
 * parameters, its place in the frame, and what it reports when something is missing. Most tests
 * use a showcase controller loaded by path, and two build a small one from JSON. Small components
 * record what they receive or see, and the tests compare that after an exact number of steps.
 * Changes to parameters are made between steps and take effect in the next one.
 */
#include "platform/Engine.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Animators.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::TestEngine;

namespace {

// Counts the showcase spinner's events, the way a game component declares its event methods.
struct SpinCounter : ComponentOf<SpinCounter>, AnimationEventReceiver {
    int spins = 0;
    int pulses = 0;
    int lastInt = 0;
    void AnimationEvents(AnimationEventTable& events) override
    {
        // A handler may take the event, as this one does for its integer parameter, or take
        // nothing, as the next one does.
        events("AnimEv_Spun", [this](const AnimationEvent& e) {
            ++spins;
            lastInt = e.intParameter;
        });
        events("AnimEv_PulseFinished", [this] { ++pulses; });
    }
};

// Sees the animator's state from Update and from LateUpdate of the same frame.
struct FrameOrder : ComponentOf<FrameOrder> {
    // Holds the state name seen by each of the two callbacks in the latest frame.
    std::string inUpdate, inLate;
    void Update() override { inUpdate = GetComponent<Animator>()->currentStateName(); }
    void LateUpdate() override { inLate = GetComponent<Animator>()->currentStateName(); }
};

class AnimatorScene : public ::testing::Test {
protected:
    // A step of 1/64 s is exact in binary, so sums of steps carry no rounding error and 32 of them
    // are exactly half a second. The tests that stop right at a frame boundary rely on this.
    AnimatorScene() : engine(1.0 / 64) {}

    GameObject& Spinner()
    {
        auto& o = CreateGameObject("spinner");
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<SpinCounter>();
        auto& a = o.AddComponent<Animator>();
        a.controller = "Animators/Showcase/Spinner";
        return o;
    }
    // An empty name means that the renderer has no sprite, so the comparison fails without
    // dereferencing null.
    std::string SpriteName(GameObject& o)
    {
        const Sprite* s = o.GetComponent<SpriteRenderer>()->sprite.get();
        return s ? s->name : "";
    }

    TestEngine engine;
};

} // namespace

TEST_F(AnimatorScene, SpriteFramesFollowTheClipAndEventsReachTheReceiver)
{
    GameObject& o = Spinner();
    auto& counter = *o.GetComponent<SpinCounter>();
    engine.Step(1);
    EXPECT_EQ(SpriteName(o), "Spinner_0");
    EXPECT_EQ(counter.spins, 1) << "the frame-0 event fires on entering the state";
    EXPECT_EQ(counter.lastInt, 1);
    engine.Step(4); // 4/64 s at 16 fps: frame 1
    EXPECT_EQ(SpriteName(o), "Spinner_1");
    engine.Step(27); // half a second in all: one full pass of 8 frames
    // 1 + 4 + 27 = 32 steps are half a second, or 8 frames at 16 fps. The clip is back at frame 0
    // and its event fires for the second time.
    EXPECT_EQ(counter.spins, 2);

    o.GetComponent<Animator>()->SetFloat("SpinSpeed", 2);
    // Half a second at double speed is 16 frames, which is two passes of 8 and takes the count
    // from 2 to 4.
    engine.Step(32); // another half second at double speed: two more passes
    EXPECT_EQ(counter.spins, 4);
}

TEST_F(AnimatorScene, TriggerPlaysThePulseTrackAndReturns)
{
    GameObject& o = Spinner();
    auto& a = *o.GetComponent<Animator>();
    engine.Step(2);
    a.SetTrigger("Pulse");
    engine.Step(8); // 0.125 s into the pulse: the scale key at 0.12 is passed
    EXPECT_TRUE(a.IsInState("Pulse"));
    EXPECT_GT(o.transform().localScale().x, 1.35f);
    // 20 steps since the trigger make 0.3125 s.
    engine.Step(12); // past its end (0.25 s): the end event, then back to spinning
    EXPECT_EQ(o.GetComponent<SpinCounter>()->pulses, 1);
    EXPECT_TRUE(a.IsInState("Spin"));
    // The pulse changed the scale, so returning to Spin has to leave it at 1 and not at the last
    // value of the track.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);

    a.SetBool("Spinning", false);
    engine.Step(1);
    EXPECT_TRUE(a.IsInState("Rest"));
    // No frame is stepped before the checks below: the reset belongs to enabling and does not wait
    // for an update.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(a.IsInState("Spin")) << "re-enabling starts from the default state";
    EXPECT_TRUE(a.GetBool("Spinning")) << "with the parameters at their defaults";
}

TEST_F(AnimatorScene, AnimatorsRunBetweenUpdateAndLateUpdate)
{
    GameObject& o = Spinner();
    auto& order = o.AddComponent<FrameOrder>();
    engine.Step(1);
    // Set between two frames, so the next frame's animator pass is the one that acts on it. Update
    // still sees the old state and LateUpdate sees the new one.
    o.GetComponent<Animator>()->SetTrigger("Pulse");
    engine.Step(1);
    EXPECT_EQ(order.inUpdate, "Spin");
    EXPECT_EQ(order.inLate, "Pulse");
}

TEST_F(AnimatorScene, EventsWithoutReceiverWarnOnceAndHandlersMayDestroy)
{
    auto controller = AnimatorController::FromJson("Blink", nlohmann::json::parse(R"({
        "states": [{"name": "Blink", "fps": 10, "loop": true, "frames": ["a", "b"],
                    "events": [{"frame": 1, "function": "Nobody"}, {"frame": 1, "function": "Vanish"}]}]})"));
    struct Vanisher : ComponentOf<Vanisher>, AnimationEventReceiver {
        void AnimationEvents(AnimationEventTable& events) override
        {
            // Called while the animator is in the middle of its own events. The object has to last
            // until the end of the frame, or the animator would be gone before this call returned
            // to it.
            events("Vanish", [this] { Destroy(gameObject()); });
        }
    };
    testing_support::LogCapture log;
    auto& o = CreateGameObject("blinker");
    o.AddComponent<Vanisher>();
    o.AddComponent<Animator>().SetController(controller);
    // This object has no receiver at all, so it stays alive and passes the unanswered event on
    // each loop.
    auto& quiet = CreateGameObject("quiet");
    quiet.AddComponent<Animator>().SetController(controller);
    // The handle becomes empty when the object is destroyed, whereas the reference o would dangle.
    Handle<GameObject> handle(o);
    engine.Step(10); // 0.15 s: both pass frame 1
    EXPECT_FALSE(handle) << "destroyed by its own animation event, at the end of that frame";
    EXPECT_EQ(log.Count("[Animator] AnimationEvent 'Nobody' on 'quiet' has no receiver"), 1);
    // 20 more steps bring the time to about 0.47 s. The loop takes 0.2 s, so frame 1 has come
    // round again at 0.3 s without a second warning.
    engine.Step(20);
    EXPECT_EQ(log.Count("[Animator] AnimationEvent 'Nobody' on 'quiet' has no receiver"), 1);
    // The destroyed object's animator has left the registry and that of "quiet" remains.
    EXPECT_EQ(engine->Get<Animators>().count(), 1u);
}

TEST_F(AnimatorScene, MissingOrBrokenControllersAreReported)
{
    testing_support::LogCapture log;
    auto& o = CreateGameObject("lost");
    auto& a = o.AddComponent<Animator>();
    a.controller = "Animators/Nowhere";
    engine.Step(1);
    EXPECT_FALSE(a.hasController());
    EXPECT_TRUE(log.AnyContaining("[Animator] no controller at \"Animators/Nowhere\""));
    a.SetBool("Anything", true); // harmless without a controller
    // Two more frames with the same path must not repeat the search or its message.
    engine.Step(2);
    EXPECT_EQ(log.Count("[Animator] no controller at \"Animators/Nowhere\""), 1) << "looked for once";
}

TEST_F(AnimatorScene, UiImagesAnimateTooAndASpriteSheetSwapsEveryFrame)
{
    auto controller = AnimatorController::FromJson("Preview", nlohmann::json::parse(R"({
        "states": [{"name": "Idle", "fps": 10, "frames": ["Customization/Skins/quor/idle_0", "Customization/Skins/quor/idle_1"]}]})"));
    auto& o = CreateGameObject("preview");
    auto& image = o.AddComponent<Image>();
    auto& a = o.AddComponent<Animator>();
    a.SetController(controller);
    engine.Step(1);
    ASSERT_TRUE(image.sprite.get());
    EXPECT_EQ(image.sprite.get()->name, "idle_0");
    // Kept for comparing addresses: both sheets have a sprite named "idle_0", so the name cannot
    // tell them apart.
    const Sprite* fromA = image.sprite.get();
    // Replaces the folder and keeps the frame's name. Two steps are about 0.03 s, well short of
    // the 0.1 s a frame lasts, so the clip is still on its first frame.
    a.SetSpriteSheet("Customization/Skins/kunoichi");
    engine.Step(1);
    ASSERT_TRUE(image.sprite.get());
    EXPECT_EQ(image.sprite.get()->name, "idle_0");
    EXPECT_NE(image.sprite.get(), fromA) << "the same frame, from the other sheet";
}
