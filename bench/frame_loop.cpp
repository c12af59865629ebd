#include "platform/Engine.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A typical small behaviour: reads time, moves its object a little.
struct Drifter : ComponentOf<Drifter> {
    float speed = 1.0f;
    void Update() override
    {
        Vector3 p = transform().localPosition();
        p.y += speed * engine().time().deltaTime();
        transform().SetLocalPosition(p);
    }
};

EngineConfig Headless(const testing_support::TempDir& dir)
{
    EngineConfig c;
    c.dataDir = dir.Path();
    c.seed = 1u;
    return c;
}

} // namespace

// The cost of one frame of the loop itself with 1,000 objects that each update.
static void BM_FrameLoop_1000UpdatingObjects(benchmark::State& state)
{
    testing_support::TempDir dir;
    Engine engine(Headless(dir));
    engine.scenes().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i)
        CreateGameObject(std::string("o").append(std::to_string(i))).AddComponent<Drifter>();
    engine.Step();
    for (auto _ : state)
        engine.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameLoop_1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// Spawning and retiring, as coins and bullets do: 20 objects made and 20 destroyed per frame.
static void BM_FrameLoop_SpawnAndDestroy(benchmark::State& state)
{
    testing_support::TempDir dir;
    Engine engine(Headless(dir));
    engine.scenes().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i)
        CreateGameObject("o").AddComponent<Drifter>();
    std::vector<Handle<GameObject>> recent;
    for (auto _ : state) {
        for (auto& h : recent)
            if (GameObject* o = h.get())
                Destroy(*o);
        recent.clear();
        for (int i = 0; i < 20; ++i)
            recent.emplace_back(CreateGameObject("spawned").AddComponent<Drifter>().gameObject());
        engine.Step();
    }
}
BENCHMARK(BM_FrameLoop_SpawnAndDestroy)->Unit(benchmark::kMicrosecond);
