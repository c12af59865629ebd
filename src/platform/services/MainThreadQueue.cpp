/*
 * Collects tasks under a mutex and runs them in batches on the thread that calls Drain.
 */
#include "platform/services/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

void MainThreadQueue::Post(std::weak_ptr<const void> owner, Task task)
{
    // Ownership is tested when the task runs, not when it is posted.
    Post([owner = std::move(owner), task = std::move(task)] {
        if (!owner.expired())
            task();
    });
}

std::size_t MainThreadQueue::Drain()
{
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // Runs without the lock, so a task may itself call Post; that task lands in the emptied list
    // for the next Drain.
    for (auto& task : batch)
        task();
    return batch.size();
}

bool MainThreadQueue::WaitForTask(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

std::size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace engine
