#include "frontend/AutoplayBot.h"
#include "frontend/GameComponents.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/GameController.h"
#include "support/TempDir.h"
#include "world/Spawner.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

using namespace engine;

namespace {

struct Run {
    testing_support::TempDir data;
    std::unique_ptr<Engine> engine;

    explicit Run(std::uint32_t seed)
    {
        Log::SetThreshold(LogLevel::Off);
        EngineConfig c;
        c.dataDir = data.Path();
        c.seed = seed;
        c.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
        engine = std::make_unique<Engine>(c);
        RegisterGameComponents(engine->components());
        engine->Get<AutoplayBot>();
        engine->scenes().LoadScene("Loading");
        // The loading scene brings the home scene in, where the bot taps to start.
        for (int i = 0; i < 600 && !Playing(); ++i)
            engine->Step();
    }
    bool Playing()
    {
        auto* gc = engine->world().FindObjectOfType<GameController>();
        return gc && gc->Playing;
    }
};

long PeakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

long CurrentRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

// One simulated frame of an endless run with the bot playing, no drawing (the headless null
// renderer). Deaths and restarts are part of the mix, as in a real session.
static void BM_EndlessFrameWithBot(benchmark::State& state)
{
    Run run(7);
    for (auto _ : state)
        run.engine->Step();
    state.counters["physics_steps"] = static_cast<double>(run.engine->physicsStepCount());
}
BENCHMARK(BM_EndlessFrameWithBot)->Unit(benchmark::kMicrosecond)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);

// From nothing to the first frame of the home scene: engine, record, texts, scene.
static void BM_StartUpToHomeScene(benchmark::State& state)
{
    for (auto _ : state) {
        testing_support::TempDir data;
        EngineConfig c;
        c.dataDir = data.Path();
        c.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
        Log::SetThreshold(LogLevel::Off);
        Engine engine(c);
        RegisterGameComponents(engine.components());
        engine.scenes().LoadScene("Loading");
        for (int i = 0; i < 600; ++i) {
            engine.Step();
            if (engine.scenes().activeScene() && engine.scenes().activeScene()->name() == "ZezirIdizadAdozOvav")
                break;
        }
        engine.Step();
    }
}
BENCHMARK(BM_StartUpToHomeScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Half an hour of play (108,000 frames): peak memory, and the resident size at the end of the
// first and of the last quarter; retired chunks must not pile up.
static void BM_HalfHourOfPlayMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Run run(11);
        constexpr int kFrames = 108000;
        long firstQuarter = 0;
        for (int i = 1; i <= kFrames; ++i) {
            run.engine->Step();
            if (i == kFrames / 4)
                firstQuarter = CurrentRssKb();
        }
        state.counters["rss_first_quarter_MB"] = firstQuarter / 1024.0;
        state.counters["rss_end_MB"] = CurrentRssKb() / 1024.0;
        state.counters["peak_MB"] = PeakRssKb() / 1024.0;
        state.counters["objects_end"] = static_cast<double>(run.engine->world().objectCount());
        auto* gc = run.engine->world().FindObjectOfType<GameController>();
        state.counters["chunks"] = gc && gc->spawner() ? static_cast<double>(gc->spawner()->chunksSpawned()) : 0;
    }
}
BENCHMARK(BM_HalfHourOfPlayMemory)->Unit(benchmark::kSecond)->Iterations(1);
