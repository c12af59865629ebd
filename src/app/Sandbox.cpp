/*
 * Drops balls from a coroutine and tallies spawns, first landings and goal entries in the engine's
 * summary, where each component adds to its own key.
 */
#include "app/Sandbox.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Random.h"

#include <nlohmann/json.hpp>

namespace {

void Count(engine::Engine& engine, const char* key)
{
    // A key not yet present reads as 0, so the first call stores 1. The summary must already be a
    // JSON object, since value() throws on other kinds.
    auto& summary = engine.summary();
    summary[key] = summary.value(key, 0) + 1;
}

} // namespace

void SandboxSpawner::DescribeFields(engine::Fields& f)
{
    f("ballTemplate", ballTemplate);
    f("interval", interval);
    f("count", count);
    f("spread", spread);
}

void SandboxSpawner::Start() { StartCoroutine(DropBalls()); }

engine::Task SandboxSpawner::DropBalls()
{
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 at =
            transform().position() + engine::Vector3{engine::Random::Range(-spread, spread), 0, 0};
        // A failed spawn still uses up its turn and its wait, but is not counted.
        if (engine::Instantiate(ballTemplate, at))
            Count(engine(), "sandbox_spawned");
        co_await engine::WaitForSeconds(interval);
    }
}

void SandboxBall::OnCollisionEnter2D(const engine::Collision2D&)
{
    if (landed_)
        return;
    // Never reset, so later bounces of the same ball add nothing.
    landed_ = true;
    Count(engine(), "sandbox_landings");
}

void SandboxGoal::OnTriggerEnter2D(engine::Collider2D&) { Count(engine(), "sandbox_goal_entries"); }

void RegisterSandboxComponents(engine::ComponentRegistry& registry)
{
    registry.Register<SandboxSpawner>("SandboxSpawner");
    registry.Register<SandboxBall>("SandboxBall");
    registry.Register<SandboxGoal>("SandboxGoal");
}
