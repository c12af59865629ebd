#pragma once

#include "platform/Math.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TweenRunner;
using TweenId = std::uint64_t;

// What a tween animates, for killing by target and for stopping safely: `key` names it (an
// object id), `alive` says whether it still exists. A tween whose target is gone ends quietly,
// without touching it and without its completion callback.
struct TweenTarget {
    std::uint64_t key = 0; // 0: no target
    std::function<bool()> alive;
};

// A tween once started: chain its settings right after creating it. Stays valid (reading as
// inactive) after the tween ended or its runner was destroyed.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // Plays `loops` passes in all (-1: until killed); a yoyo goes back and forth, ending where
    // the last pass ends. The completion callback comes after the last pass.
    TweenHandle& SetLoops(int loops, bool yoyo = false);
    // Runs on real time instead of game time: unaffected by slow motion and pause.
    TweenHandle& SetUpdate(bool realTime);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetTarget(TweenTarget target);

    bool IsActive() const;
    // Stops it where it is; with `complete` it jumps to the end and calls its callback first.
    void Kill(bool complete = false);
    TweenId id() const { return id_; }

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::weak_ptr<bool> alive, TweenId id)
        : runner_(runner), alive_(std::move(alive)), id_(id)
    {}
    TweenRunner* runner() const { return alive_.expired() ? nullptr : runner_; }

    TweenRunner* runner_ = nullptr;
    std::weak_ptr<bool> alive_;
    TweenId id_ = 0;
};

// Linear blends of the values tweens animate; unclamped, because some eases overshoot.
template <typename T> T TweenLerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <> inline Color TweenLerp(const Color& x, const Color& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Runs tweens: each moves a value from where it is when it starts (after its delay) to an end
// value over a duration, shaped by an ease. Game-time tweens advance by the scaled frame time,
// real-time ones by the unscaled one.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The general form: `get` reads the value when the tween starts, `set` writes each step.
    template <typename T>
    TweenHandle To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration)
    {
        auto start = std::make_shared<T>();
        return Add(
            duration, [get = std::move(get), start] { *start = get(); },
            [set = std::move(set), start, end](float t) { set(TweenLerp(*start, end, t)); });
    }

    // Once per frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Ends every tween on the target; returns how many.
    int KillTarget(std::uint64_t key, bool complete = false);
    void KillAll();
    int activeCount() const;

private:
    friend class TweenHandle;
    struct Tween {
        TweenId id = 0;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        Ease ease = kDefaultEase;
        bool realTime = false;
        bool started = false;
        bool done = false;
        int loopsLeft = 0; // passes after the current one; -1 for ever
        bool yoyo = false;
        bool reversed = false; // a yoyo on its way back
        std::function<void()> begin;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
        TweenTarget target;
    };

    TweenHandle Add(float duration, std::function<void()> begin, std::function<void(float)> apply);
    Tween* Find(TweenId id);
    bool TargetGone(const Tween& t) const;
    void Finish(TweenId id);
    void Kill(TweenId id, bool complete);
    void RemoveDone();

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<TweenId> scratch_; // the ids an update walks, kept to spare an allocation a frame
    TweenId nextId_ = 1;
    int updating_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
