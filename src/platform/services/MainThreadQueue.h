#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from service threads (and from services that answer "later") to the frame thread.
// Every completion callback of a platform service runs inside Drain, which the frame loop calls
// once per frame, so game code never sees a second thread.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Any thread. The task runs at the next Drain that starts after this call returns.
    void Post(Task task);
    // Like Post, but the task is dropped if `owner` has died by the time it would run: a service
    // destroyed before its answers were delivered must not call back into freed objects.
    void Post(std::weak_ptr<const void> owner, Task task);

    // Frame thread, once per frame. Runs the tasks posted before the call, in posting order;
    // tasks posted while draining wait for the next frame, so an answer is never delivered in the
    // same call that caused it. Returns how many tasks ran.
    std::size_t Drain();

    // Blocks until a task is waiting or the timeout passes; for headless tools and tests that
    // have no frame loop to wait in. Returns whether a task is waiting.
    bool WaitForTask(std::chrono::milliseconds timeout);

    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Task> tasks_;
};

} // namespace engine
