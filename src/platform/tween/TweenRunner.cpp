/*
 * Owns the running tweens and steps them each frame, while handles refer to them by id. Every
 * access goes through Find, which treats a finished tween as absent, so a stale handle does
 * nothing. Callbacks may add or kill tweens at any point: ending one only marks it done, and
 * RemoveDone erases it once no update or kill is in progress.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_))
            t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    // Ignored once the tween has started, as a new delay would shift the time it has already run.
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_); t && !t->started)
            t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, bool yoyo)
{
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_)) {
            // Counts the passes after the current one: 3 becomes 2, while 1 and 0 both become 0.
            t->loopsLeft = loops < 0 ? -1 : std::max(0, loops - 1);
            t->yoyo = yoyo;
        }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime)
{
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_))
            t->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_))
            t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(TweenTarget target)
{
    if (auto* r = runner(); r)
        if (auto* t = r->Find(id_))
            t->target = std::move(target);
    return *this;
}

bool TweenHandle::IsActive() const
{
    auto* r = runner();
    const auto* t = r ? r->Find(id_) : nullptr;
    return t && !t->done;
}

void TweenHandle::Kill(bool complete)
{
    if (auto* r = runner())
        r->Kill(id_, complete);
}

TweenRunner::TweenRunner() = default;
// alive_ goes with the runner, and its expiry is what turns outstanding handles inactive.
TweenRunner::~TweenRunner() = default;

// Nothing runs yet: begin waits for the first update past the delay, which leaves time to chain
// settings.
TweenHandle TweenRunner::Add(float duration, std::function<void()> begin, std::function<void(float)> apply)
{
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->duration = std::max(0.0f, duration);
    t->begin = std::move(begin);
    t->apply = std::move(apply);
    tweens_.push_back(std::move(t));
    return TweenHandle(this, alive_, nextId_ - 1);
}

// The pointer survives growth of tweens_, because each Tween is allocated on its own.
TweenRunner::Tween* TweenRunner::Find(TweenId id)
{
    for (auto& t : tweens_)
        if (t->id == id)
            return t->done ? nullptr : t.get();
    return nullptr;
}

bool TweenRunner::TargetGone(const Tween& t) const { return t.target.alive && !t.target.alive(); }

// Jumps to the end of the current pass, skipping any passes left. A tween still in its delay
// begins first, so that it has a start value to blend from.
void TweenRunner::Finish(TweenId id)
{
    // Looked up again around every call out: a callback may kill or add tweens.
    Tween* t = Find(id);
    if (!t)
        return;
    if (!t->started) {
        t->started = true;
        t->begin();
    }
    t->apply(Evaluate(t->ease, t->reversed ? 0.0f : 1.0f));
    t = Find(id);
    if (!t)
        return;
    // Marked before the callback, so a Kill from inside it cannot finish the tween twice.
    t->done = true;
    if (auto cb = std::move(t->onComplete))
        cb();
}

void TweenRunner::Kill(TweenId id, bool complete)
{
    Tween* t = Find(id);
    if (!t)
        return;
    // Holds off removal, so a callback that kills other tweens cannot free this one while Finish
    // uses it.
    ++updating_;
    if (complete && !TargetGone(*t))
        Finish(id);
    if ((t = Find(id)))
        t->done = true;
    --updating_;
    RemoveDone();
}

int TweenRunner::KillTarget(std::uint64_t key, bool complete)
{
    // Ids are gathered first because Kill can erase from tweens_ and callbacks can add to it.
    std::vector<TweenId> ids;
    for (const auto& t : tweens_)
        if (!t->done && key != 0 && t->target.key == key)
            ids.push_back(t->id);
    for (TweenId id : ids)
        Kill(id, complete);
    return static_cast<int>(ids.size());
}

// Ends everything where it stands, without completion callbacks.
void TweenRunner::KillAll()
{
    for (auto& t : tweens_)
        t->done = true;
    RemoveDone();
}

int TweenRunner::activeCount() const
{
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done; }));
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime)
{
    ++updating_;
    // Tweens created by callbacks during this update wait for the next one.
    std::vector<TweenId> ids = std::move(scratch_);
    ids.clear();
    for (const auto& t : tweens_)
        ids.push_back(t->id);

    for (TweenId id : ids) {
        Tween* t = Find(id);
        if (!t)
            continue;
        if (TargetGone(*t)) {
            t->done = true;
            continue;
        }
        // elapsed includes the delay: with a delay of 0.5, an elapsed time of 0.6 means the tween
        // has run for 0.1.
        t->elapsed += std::max(0.0f, t->realTime ? unscaledDeltaTime : deltaTime);
        if (t->elapsed < t->delay)
            continue;
        float run = t->elapsed - t->delay;
        if (!t->started) {
            t->started = true;
            t->begin();
            if (!(t = Find(id)))
                continue;
        }
        // Passes beyond the first: a loop starts over (or turns back, for a yoyo) and keeps
        // the time it overshot by.
        while (t->loopsLeft != 0 && t->duration > 0 && run >= t->duration - 1e-5f) {
            if (t->loopsLeft > 0)
                --t->loopsLeft;
            if (t->yoyo)
                t->reversed = !t->reversed;
            // Both clocks step back together. With duration 1, run 2.3 and two passes left, the
            // loop ends at run 0.3 in the last pass.
            t->elapsed -= t->duration;
            run -= t->duration;
        }
        // A fixed step summed in floats lands a hair short of the duration it should reach.
        if (t->loopsLeft == 0 && run >= t->duration - 1e-5f) {
            Finish(id);
            continue;
        }
        // The tolerance above can wrap a pass slightly early and leave run just below 0.
        const float u = std::max(0.0f, run) / t->duration;
        // On the way back the ease's input is reversed, so the same curve is retraced: u = 0.25
        // evaluates at 0.75.
        t->apply(Evaluate(t->ease, t->reversed ? 1.0f - u : u));
    }
    --updating_;
    scratch_ = std::move(ids);
    RemoveDone();
}

void TweenRunner::RemoveDone()
{
    // Removal waits for the outermost update, so no Tween is freed under a running callback.
    if (updating_ > 0)
        return;
    std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

} // namespace engine
