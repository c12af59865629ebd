/*
 * Runs tweens on scene objects and checks values at chosen moments, along with pausing, destroyed
 * targets and killing. A tween is created by a static Tweens call, configured by chaining, and
 * advanced by engine.Step. The fixture fixes the frame at 0.02 s, so expected values follow from
 * the number of frames stepped.
 */
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

class TweenScene : public ::testing::Test {
protected:
    TweenScene() : engine(0.02) {}
    TestEngine engine;
};

} // namespace

TEST_F(TweenScene, ScaleAndMoveOverGameTimeWithCallbacks)
{
    auto& label = CreateGameObject("label");
    label.transform().SetLocalScale({1.5f, 1.5f, 1});
    int completions = 0;
    Tweens::Scale(label.transform(), Vector3{1, 1, 1}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Move(label.transform(), {0, 2, 0}, 0.5f).SetDelay(0.5f);

    engine.Step(24); // 0.48 s
    // Linear from 1.5 to 1 over 1 s: after 0.48 s it is 1.5 - 0.5 * 0.48 = 1.26. The pause below
    // must leave it there.
    EXPECT_NEAR(label.transform().localScale().x, 1.26f, 1e-3f);
    EXPECT_FLOAT_EQ(label.transform().position().y, 0.0f) << "the move still waits for its delay";
    engine->time().SetTimeScale(0); // paused
    engine.Step(50);
    EXPECT_NEAR(label.transform().localScale().x, 1.26f, 1e-3f);
    engine->time().SetTimeScale(1);
    // 24 + 26 frames make exactly 1 s of game time, when the scale ends and the move, 0.5 s of
    // delay plus 0.5 s of motion, ends too.
    engine.Step(26);
    EXPECT_EQ(label.transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(label.transform().position().y, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenScene, RealTimeTweensRunWhilePaused)
{
    auto& panel = CreateGameObject("panel");
    engine->time().SetTimeScale(0);
    bool done = false;
    // SetUpdate(true) puts the tween on real time, so 10 frames of 0.02 s complete its 0.2 s at
    // time scale 0.
    Tweens::RotateZ(panel.transform(), 90, 0.2f).SetUpdate(true).OnComplete([&] { done = true; });
    engine.Step(10);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel.transform().localEulerAngles().z, 90.0f);
}

TEST_F(TweenScene, DestroyedTargetsStopQuietlyAndKillByTarget)
{
    auto& coin = CreateGameObject("coin");
    auto& other = CreateGameObject("other");
    bool called = false, otherDone = false;
    Tweens::Scale(coin.transform(), 3.0f, 1.0f).OnComplete([&] { called = true; });
    Tweens::Move(other.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { otherDone = true; });
    Tweens::Scale(other.transform(), 2.0f, 1.0f);
    engine.Step(5);
    Destroy(coin);
    // 65 frames in total are 1.3 s, past the end of the 1 s tweens, so the coin's callback would
    // have fired had its tween survived.
    engine.Step(60); // the coin's transform is gone; under AddressSanitizer a touch would show
    EXPECT_FALSE(called);
    EXPECT_TRUE(otherDone) << "tweens of other objects carry on";

    auto& second = CreateGameObject("second");
    Tweens::Scale(second.transform(), 2.0f, 1.0f);
    // Passing true jumps to the end value before removal. The result is the number of tweens
    // killed, here 1.
    EXPECT_EQ(Tweens::Kill(second, true), 1);
    EXPECT_EQ(second.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(engine->Get<Tweens>().runner().activeCount(), 0);
}

TEST_F(TweenScene, ColourAndAlphaOfSpritesAndImagesKeepTheOtherChannels)
{
    auto& o = CreateGameObject("fade");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto& image = CreateGameObject("panel").AddComponent<Image>();
    image.color = Color(1, 1, 1, 0);
    bool faded = false;
    Tweens::Alpha(sprite, 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { faded = true; });
    Tweens::Alpha(image, 1.0f, 0.2f).SetEase(Ease::Linear);
    engine.Step(5);
    // Five frames are 0.1 s, half of the fade, so both alphas meet at 0.5 from opposite ends.
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.2f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    // Something else moves the colour mid-fade: the fade keeps it and moves only the alpha.
    sprite.color.g = 0.9f;
    engine.Step(5);
    EXPECT_TRUE(faded);
    EXPECT_EQ(sprite.color, Color(0.2f, 0.9f, 0.6f, 0.0f));

    Tweens::Color(image, Color(1, 0, 0, 1), 0.2f);
    // The tween is keyed by the component it was started on, so the image is the target to kill.
    EXPECT_EQ(Tweens::Kill(image), 1);
    Tweens::Kill(o); // nothing on the object itself: the fades belong to their components
}
