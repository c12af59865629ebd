#pragma once

#include "platform/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Time;
class TaskRunner;
using TaskId = std::uint64_t;

// A resumable task: a C++20 coroutine that a component starts with StartCoroutine and that the
// frame loop resumes once per frame after Update. Inside, wait with
//     co_await NextFrame();              co_await WaitForSeconds(0.5f);  // game time
//     co_await WaitForSecondsRealtime(1); co_await WaitUntil([&] { return done; });
//     co_await OtherTask();               // resumes after that task has finished
class Task {
public:
    struct promise_type;
    using CoroHandle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(CoroHandle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRunner* runner = nullptr;
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(CoroHandle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(CoroHandle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    CoroHandle handle() const { return handle_; }

    // Awaiting a task runs it at once, inside the awaiting task, until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(CoroHandle parent) noexcept;
    void await_resume() const
    {
        if (handle_ && handle_.promise().error)
            std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    CoroHandle handle_;
};

// What a suspended task waits for.
struct TaskWait {
    enum class Kind { Frame, GameTime, RealTime, Condition };
    Kind kind = Kind::Frame;
    double until = 0.0;
    std::function<bool()> condition;
};

// Runs one started task: owns its root coroutine and knows which (nested) coroutine to resume.
class TaskRunner {
public:
    TaskRunner(TaskId id, Component* owner, Task root);
    ~TaskRunner();

    TaskId id() const { return id_; }
    Component* owner() const { return owner_; }
    bool finished() const { return finished_; }
    bool running() const { return running_; }
    bool ReadyToResume(const Time& time) const;
    void Resume();

    // Set by the awaitables and the final awaiter.
    TaskWait wait;
    coro::coroutine_handle<> current;
    bool finished_ = false;
    bool stopRequested = false;

private:
    TaskId id_;
    Component* owner_;
    Task root_;
    bool running_ = false;
};

// Resumes every live task once per frame, after Update.
class TaskScheduler {
public:
    TaskId NextId() { return ++lastId_; }
    void Add(TaskRunner* runner) { runners_.push_back(runner); }
    void Remove(TaskRunner* runner);
    void Tick(const Time& time);
    std::size_t Count() const;

private:
    std::vector<TaskRunner*> runners_;
    TaskId lastId_ = 0;
    int ticking_ = 0;
    bool removed_ = false;
};

namespace detail {
template <typename F> struct WaitAwaiter {
    F setup;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Task::CoroHandle h) const
    {
        TaskRunner* r = h.promise().runner;
        setup(r->wait);
        r->current = h;
    }
    void await_resume() const noexcept {}
};
// Spelled out for compilers that deduce no template arguments for aggregates.
template <typename F> WaitAwaiter(F) -> WaitAwaiter<F>;
double NowGame();
double NowReal();
} // namespace detail

// Resumes on the next frame.
inline auto NextFrame()
{
    return detail::WaitAwaiter{[](TaskWait& w) { w = TaskWait{TaskWait::Kind::Frame, 0.0, {}}; }};
}
// Resumes once `seconds` of scaled game time have passed (at the earliest the next frame).
inline auto WaitForSeconds(float seconds)
{
    const double until = detail::NowGame() + seconds;
    return detail::WaitAwaiter{[until](TaskWait& w) { w = TaskWait{TaskWait::Kind::GameTime, until, {}}; }};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline auto WaitForSecondsRealtime(float seconds)
{
    const double until = detail::NowReal() + seconds;
    return detail::WaitAwaiter{[until](TaskWait& w) { w = TaskWait{TaskWait::Kind::RealTime, until, {}}; }};
}
// Goes on at once if the condition already holds, else checks it once per frame.
// Capture only pointers, references or plain values in the condition: the compiler we build with
// destroys the temporaries of a co_await expression twice, so a captured shared_ptr or string is
// released one time too many. Name the awaiter first (auto w = WaitUntil(...); co_await w;) when a
// capture must own something.
inline auto WaitUntil(std::function<bool()> condition)
{
    const bool now = condition();
    auto a = detail::WaitAwaiter{[c = std::move(condition)](TaskWait& w) {
        w = TaskWait{TaskWait::Kind::Condition, 0.0, c};
    }};
    a.ready = now;
    return a;
}
inline auto WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

} // namespace engine
