#include "platform/Task.h"

#include "platform/Engine.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

namespace engine {

coro::coroutine_handle<> Task::FinalAwaiter::await_suspend(CoroHandle h) noexcept
{
    auto& p = h.promise();
    if (p.continuation) {
        p.runner->current = p.continuation;
        return p.continuation;
    }
    p.runner->finished_ = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Task::await_suspend(CoroHandle parent) noexcept
{
    TaskRunner* runner = parent.promise().runner;
    handle_.promise().runner = runner;
    handle_.promise().continuation = parent;
    runner->current = handle_;
    return handle_;
}

TaskRunner::TaskRunner(TaskId id, Component* owner, Task root) : id_(id), owner_(owner), root_(std::move(root))
{
    root_.handle().promise().runner = this;
    current = root_.handle();
}

TaskRunner::~TaskRunner() = default;

bool TaskRunner::ReadyToResume(const Time& time) const
{
    switch (wait.kind) {
    case TaskWait::Kind::Frame: return true;
    case TaskWait::Kind::GameTime: return time.timeAsDouble() >= wait.until;
    case TaskWait::Kind::RealTime: return time.realtimeAsDouble() >= wait.until;
    case TaskWait::Kind::Condition: return !wait.condition || wait.condition();
    }
    return true;
}

void TaskRunner::Resume()
{
    if (finished_ || !current)
        return;
    running_ = true;
    current.resume();
    running_ = false;
    if (finished_) {
        if (auto& err = root_.handle().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const LoadError&) {
                // Content that cannot be used stops the program wherever it is met, in a task as
                // anywhere else: a run without its coins or enemies must not pass for a good one.
                throw;
            } catch (const std::exception& e) {
                Log::Error(std::string("[Task] a task stopped with an error: ") + e.what());
            } catch (...) {
                Log::Error("[Task] a task stopped with an unknown error");
            }
        }
    }
}

void TaskScheduler::Remove(TaskRunner* runner)
{
    auto it = std::find(runners_.begin(), runners_.end(), runner);
    if (it == runners_.end())
        return;
    if (ticking_ > 0) {
        *it = nullptr;
        removed_ = true;
    } else {
        runners_.erase(it);
    }
}

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(runners_.begin(), runners_.end(), [](auto* r) { return r; }));
}

void TaskScheduler::Tick(const Time& time)
{
    // A content error thrown out of a task leaves the pass early; the pass still ends properly.
    struct Pass {
        TaskScheduler& tasks;
        explicit Pass(TaskScheduler& t) : tasks(t) { ++tasks.ticking_; }
        ~Pass()
        {
            if (--tasks.ticking_ == 0 && tasks.removed_) {
                std::erase(tasks.runners_, nullptr);
                tasks.removed_ = false;
            }
        }
    } pass(*this);
    // Tasks started during this pass already ran to their first wait; they resume next frame.
    const std::size_t count = runners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskRunner* r = runners_[i];
        if (!r || r->finished() || !r->ReadyToResume(time))
            continue;
        r->Resume();
        if (runners_[i] == r && (r->finished() || r->stopRequested))
            r->owner()->StopCoroutine(r->id());
    }
}

namespace detail {
double NowGame() { return Engine::Current().time().timeAsDouble(); }
double NowReal() { return Engine::Current().time().realtimeAsDouble(); }
} // namespace detail

} // namespace engine
