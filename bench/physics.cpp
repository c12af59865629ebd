#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/physics/PhysicsComponents.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

#include <chrono>

using namespace engine;

namespace {

EngineConfig Headless(const testing_support::TempDir& dir)
{
    EngineConfig c;
    c.dataDir = dir.Path();
    c.seed = 1u;
    c.frameTime = 0.02; // one physics step per frame
    return c;
}

void StaticBlock(Vector2 at)
{
    GameObject& o = CreateGameObject("Block");
    o.SetTag("Ground");
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider2D>();
}

// A shaft like the game's: two walls of 100 blocks, a floor and a ceiling of 11, and 78 ledges:
// 300 static blocks. 24 bouncing bodies (no gravity, no friction, so they never settle) and 6
// kinematic saws with trigger colliders sweep through it: 30 moving bodies.
void BuildShaft()
{
    for (int y = 0; y < 100; ++y) {
        StaticBlock({-6, static_cast<float>(y)});
        StaticBlock({6, static_cast<float>(y)});
    }
    for (int x = -5; x <= 5; ++x) {
        StaticBlock({static_cast<float>(x), -1});
        StaticBlock({static_cast<float>(x), 100});
    }
    for (int i = 0; i < 78; ++i)
        StaticBlock({static_cast<float>(-4 + (i * 7) % 9), 1.25f * static_cast<float>(i) + 1.5f});

    for (int i = 0; i < 30; ++i) {
        GameObject& o = CreateGameObject(i < 24 ? "Ball" : "Saw");
        o.transform().SetPosition({Random::Range(-4, 5) + 0.5f, 3.3f * static_cast<float>(i) + 1.0f});
        CircleCollider2D& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.3f);
        Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
        const Vector2 velocity{Random::Value() * 10 - 5, Random::Value() * 10 - 5};
        if (i < 24) {
            circle.SetBounciness(1);
            circle.SetFriction(0);
            rb.SetGravityScale(0);
        } else {
            circle.SetIsTrigger(true);
            rb.SetBodyType(RigidbodyType2D::Kinematic);
        }
        rb.SetVelocity(velocity);
    }
}

struct Shaft {
    testing_support::TempDir dir;
    Engine engine{Headless(dir)};
    PhysicsWorld& physics = engine.Get<PhysicsWorld>();
    Shaft()
    {
        engine.scenes().CreateScene("Bench");
        BuildShaft();
        for (int i = 0; i < 50; ++i)
            engine.Step(); // let the first contacts form
    }
};

} // namespace

// One physics step of the world: transform sync, Box2D's step, write-back, contact messages.
static void BM_Physics_Step_300Static_30Moving(benchmark::State& state)
{
    Shaft shaft;
    for (auto _ : state)
        shaft.physics.OnFixedStep(0.02f);
}
BENCHMARK(BM_Physics_Step_300Static_30Moving)->Unit(benchmark::kMicrosecond);

// Box2D's own step of the same world, for the share of the wrapper around it.
static void BM_Physics_Box2DStepAlone_300Static_30Moving(benchmark::State& state)
{
    Shaft shaft;
    b2World& world = shaft.physics.space().world();
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_Physics_Box2DStepAlone_300Static_30Moving)->Unit(benchmark::kMicrosecond);

// A whole frame of the loop with that world (one physics step per frame).
// Box2D's own step is timed inside the same run: the frame's cost over it is the engine's share.
static void BM_Physics_Frame_300Static_30Moving(benchmark::State& state)
{
    Shaft shaft;
    const auto box2dBefore = shaft.physics.space().box2dStepTime();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
        shaft.engine.Step();
    const double wallUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    const double box2dUs =
        std::chrono::duration<double, std::micro>(shaft.physics.space().box2dStepTime() - box2dBefore).count();
    state.counters["box2d_us_per_frame"] = box2dUs / static_cast<double>(state.iterations());
    state.counters["frame_over_box2d"] = box2dUs > 0 ? wallUs / box2dUs : 0;
}
BENCHMARK(BM_Physics_Frame_300Static_30Moving)->Unit(benchmark::kMicrosecond);

// The launch probe's two all-hit rays and a grenade's circle overlap.
static void BM_Physics_Queries(benchmark::State& state)
{
    Shaft shaft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shaft.physics.RaycastAll({0, 10}, {0.6f, 0.8f}, 0.85f));
        benchmark::DoNotOptimize(shaft.physics.RaycastAll({0.51f, 10.68f}, {-0.6f, -0.8f}, 0.85f));
        benchmark::DoNotOptimize(shaft.physics.OverlapCircleAll({0, 20}, 5));
    }
}
BENCHMARK(BM_Physics_Queries)->Unit(benchmark::kMicrosecond);
