/*
 * Implements the parts of a component that need its game object: the enabled switch, the name
 * lookup and the tasks. The component owns its TaskRunners in tasks_, while the world's scheduler
 * is handed raw pointers to them, so a runner must leave the scheduler before it is freed. A
 * component without a game object cannot start tasks.
 */
#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Task.h"
#include "platform/World.h"

#include <algorithm>
#include <typeindex>

namespace engine {

Component::Component() = default;

// Members not listed here take their in-class defaults, so a copy has no game object and counts as
// neither awoken nor started.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component()
{
    for (auto& runner : tasks_)
        if (gameObject_)
            gameObject_->world().tasks().Remove(runner.get());
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

void Component::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    enabled_ = value;
    if (gameObject_)
        gameObject_->world().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

std::string Component::TypeName() const
{
    // Dereferencing this makes typeid give the most derived class, not Component.
    if (gameObject_)
        return engine().components().NameOf(typeid(*this));
    return typeid(*this).name();
}

TaskId Component::StartCoroutine(Task task)
{
    if (!task.valid() || !gameObject_)
        return 0;
    if (!isActiveAndEnabled()) {
        std::string line = "[";
        line += TypeName();
        line += "] StartCoroutine on an inactive object '" + gameObject_->name() + "' ignored";
        Log::Warning(line);
        return 0;
    }
    auto& scheduler = gameObject_->world().tasks();
    const TaskId id = scheduler.NextId();
    auto runner = std::make_unique<TaskRunner>(id, this, std::move(task));
    TaskRunner* r = runner.get();
    tasks_.push_back(std::move(runner));
    scheduler.Add(r);
    r->Resume();
    // A task that ended, or stopped itself, during that first Resume is removed here, so the
    // returned id may already name no running task.
    if (r->finished() || r->stopRequested)
        StopCoroutine(id);
    return id;
}

void Component::StopCoroutine(TaskId id)
{
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& r) { return r->id() == id; });
    if (it == tasks_.end())
        return;
    TaskRunner* r = it->get();
    if (r->running()) {
        // A task cannot be torn down from inside itself; it goes when it next waits.
        r->stopRequested = true;
        return;
    }
    gameObject_->world().tasks().Remove(r);
    tasks_.erase(it);
}

void Component::StopAllCoroutines()
{
    // StopCoroutine erases from tasks_, which would upset a direct walk, so the ids are gathered
    // first.
    std::vector<TaskId> ids;
    ids.reserve(tasks_.size());
    for (const auto& r : tasks_)
        ids.push_back(r->id());
    for (TaskId id : ids)
        StopCoroutine(id);
}

bool Component::IsCoroutineRunning(TaskId id) const
{
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& r) { return r->id() == id && !r->finished() && !r->stopRequested; });
}

} // namespace engine
