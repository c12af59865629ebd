/*
 * Runs tweens by hand in fixed frames of 0.02 s and checks values, callbacks and the number still
 * active. A tween reads its start and writes its progress through two functions, here bound to a
 * Value, and nothing moves until Update is called, so the results do not depend on a clock.
 * Settings are chained on the returned handle before the first Update. The later tests cover what
 * a tween may outlive: its target, its callback and its runner.
 */
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

struct Value {
    float v = 0;
    // Both functions hold this, so a Value must stay alive and in place for as long as its tween
    // may run.
    TweenHandle To(TweenRunner& r, float end, float duration)
    {
        return r.To<float>([this] { return v; }, [this](const float& x) { v = x; }, end, duration);
    }
};

// Passes game time and real time separately: a dt of 0 is a paused game in which real time still
// runs.
void Step(TweenRunner& r, int frames, float dt = kDt, float unscaled = kDt)
{
    for (int i = 0; i < frames; ++i)
        r.Update(dt, unscaled);
}

} // namespace

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Relies on InOutBounce being the last enumerator; a curve added after it would not be
    // visited.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 2), 1) << "progress past the end is held";
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    // InQuad squares the progress, 0.5 * 0.5 = 0.25, and OutQuad is its mirror image, 1 - 0.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_EQ(ParseEase("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(ParseEase("Sideways"), std::nullopt);
}

TEST(TweenTiming, ReachesTheEndOnTimeAndCallsBackOnce)
{
    TweenRunner r;
    Value x{2};
    int completed = 0;
    x.To(r, 12, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });

    Step(r, 10); // 0.2 s
    // 0.2 of 0.5 s is 40 percent of the way from 2 to 12, so 2 + 4 = 6.
    EXPECT_NEAR(x.v, 6.0f, 1e-4f);
    Step(r, 14); // 0.48 s
    EXPECT_EQ(completed, 0);
    Step(r, 1); // 0.5 s
    EXPECT_FLOAT_EQ(x.v, 12.0f);
    EXPECT_EQ(completed, 1);
    Step(r, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(r.activeCount(), 0);
}

TEST(TweenTiming, DelayWaitsAndTheStartIsReadWhenItBegins)
{
    TweenRunner r;
    Value x{0};
    x.To(r, 10, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    Step(r, 4); // 0.08 s: still waiting
    EXPECT_FLOAT_EQ(x.v, 0.0f);
    x.v = 5;    // moved by something else before the tween begins
    Step(r, 6); // 0.2 s: 0.1 into the tween
    // The start is read after the delay: 5 + (10 - 5) * 0.5 = 7.5. Reading it when the tween was
    // created would give 5.
    EXPECT_NEAR(x.v, 7.5f, 1e-4f);
    Step(r, 5);
    EXPECT_FLOAT_EQ(x.v, 10.0f);
}

TEST(TweenTiming, GameTimeStopsWhenPausedRealTimeDoesNot)
{
    TweenRunner r;
    Value game, real;
    game.To(r, 1, 0.5f).SetEase(Ease::Linear);
    real.To(r, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Step(r, 25, 0.0f, kDt); // paused: time scale 0
    EXPECT_FLOAT_EQ(game.v, 0.0f);
    EXPECT_FLOAT_EQ(real.v, 1.0f);
    Step(r, 10, kDt * 0.3f, kDt); // slow motion
    // 10 frames * 0.02 s * 0.3 = 0.06 s of game time, and 0.06 / 0.5 = 0.12.
    EXPECT_NEAR(game.v, 0.12f, 1e-4f);
}

TEST(TweenKill, ByHandleAndByTargetWithOrWithoutCompleting)
{
    TweenRunner r;
    Value a, b, c;
    std::string calls;
    TweenHandle ha = a.To(r, 1, 1).OnComplete([&] { calls += "a"; });
    // The target is a number to kill by and an optional function telling whether it still lives,
    // left empty here.
    b.To(r, 1, 1).SetTarget({7, {}}).OnComplete([&] { calls += "b"; });
    c.To(r, 1, 1).SetTarget({7, {}}).OnComplete([&] { calls += "c"; });
    Step(r, 5);

    ha.Kill();
    EXPECT_FALSE(ha.IsActive());
    const float frozen = a.v;
    // The result is the number of tweens killed: b and c share target 7, while a has no target.
    EXPECT_EQ(r.KillTarget(7, true), 2);
    EXPECT_EQ(calls, "bc") << "killing with complete finishes and calls back; a plain kill does not";
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    // 60 frames are 1.2 s, longer than the tweens last, so one that was still running would have
    // moved or called back by now.
    Step(r, 60);
    EXPECT_FLOAT_EQ(a.v, frozen);
    EXPECT_EQ(r.activeCount(), 0);
    ha.Kill(); // again: harmless
}

TEST(TweenKill, TweenOfADestroyedTargetStopsWithoutTouchingIt)
{
    TweenRunner r;
    auto target = std::make_unique<Value>();
    bool alive = true;
    bool called = false;
    Value* raw = target.get();
    r.To<float>([raw] { return raw->v; }, [raw](const float& x) { raw->v = x; }, 1, 1)
        .SetTarget({1, [&] { return alive; }})
        .OnComplete([&] { called = true; });
    Step(r, 5);
    target.reset(); // under AddressSanitizer a write after this would be caught
    // Has to turn false before the next Update: the runner asks this function before it uses the
    // getter or setter, which hold a pointer to freed memory by then.
    alive = false;
    Step(r, 60);
    EXPECT_FALSE(called);
    EXPECT_EQ(r.activeCount(), 0);
}

TEST(TweenKill, CallbacksMayStartAndKillTweens)
{
    TweenRunner r;
    Value x, y;
    TweenHandle hy;
    x.To(r, 1, 0.1f).OnComplete([&] {
        // A follow-up starts from the callback, the classic chained fade.
        hy = y.To(r, 5, 0.1f).SetEase(Ease::Linear);
    });
    // The fifth frame completes x, and its callback adds y while Update is still running. The next
    // five frames are y's whole 0.1 s.
    Step(r, 5);
    ASSERT_TRUE(hy.IsActive());
    Step(r, 5);
    EXPECT_FLOAT_EQ(y.v, 5.0f);

    Value z;
    TweenHandle hz = z.To(r, 1, 1);
    // The callback kills the very tween that is being completed, which must neither complete it
    // twice nor undo its end value.
    hz.OnComplete([&] { hz.Kill(); });
    hz.Kill(true);
    EXPECT_FLOAT_EQ(z.v, 1.0f);

    TweenHandle dangling;
    {
        TweenRunner gone;
        // The runner is destroyed with this tween unfinished. The handle then reads as inactive,
        // and calls on it do nothing.
        dangling = x.To(gone, 0, 1);
    }
    EXPECT_FALSE(dangling.IsActive());
    dangling.SetEase(Ease::Linear).Kill();
}

TEST(TweenLoops, RestartsOrTurnsBackAndCallsBackAfterTheLastPass)
{
    TweenRunner r;
    Value x, y, z;
    int done = 0;
    x.To(r, 10, 0.2f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
    y.To(r, 10, 0.2f).SetEase(Ease::Linear).SetLoops(2, true);
    // A loop count of -1 means without end, and true makes every second pass run backwards.
    z.To(r, 1, 0.1f).SetEase(Ease::Linear).SetLoops(-1, true);
    // Each pass lasts 0.2 s, so 0.3 s is halfway through the second: x climbs again from 0 to 5,
    // and y falls from 10 to 5.
    Step(r, 15); // 0.3 s: x in its second pass, y on its way back
    EXPECT_NEAR(x.v, 5.0f, 1e-3f);
    EXPECT_NEAR(y.v, 5.0f, 1e-3f);
    EXPECT_EQ(done, 0);
    Step(r, 15); // 0.6 s: x done at 10, y back at its start
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(x.v, 10.0f);
    EXPECT_NEAR(y.v, 0.0f, 1e-3f);
    Step(r, 500);
    EXPECT_EQ(r.activeCount(), 1) << "an endless yoyo runs until killed";
    EXPECT_GE(z.v, 0.0f);
    EXPECT_LE(z.v, 1.0f);
}
