#include "app/GameComponents.h"
#include "bot/AutoplayBot.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsSpace.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/GameController.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "world/Spawner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// The value below which the fraction `p` of the samples lie.
double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

} // namespace

// One simulated frame of an endless run with the bot playing, no drawing (the headless null
// renderer). Deaths and restarts are part of the mix, as in a real session. Box2D's own step is
// timed inside the physics space, so its share of the frame is reported beside the frame.
static void BM_EndlessFrameWithBot(benchmark::State& state)
{
    Run run(7);
    const PhysicsSpace& space = run.engine->Get<PhysicsWorld>().space();
    const auto box2dBefore = space.box2dStepTime();
    const auto stepsBefore = run.engine->physicsStepCount();
    const AutoplayBot& bot = run.engine->Get<AutoplayBot>();
    const auto botBefore = bot.thinkingTime();
    // Each frame is timed too: the bot's work comes in bursts, so the median and the slow tail say
    // more of a frame than the mean does.
    std::vector<double> frameUs, gameUs;
    frameUs.reserve(static_cast<std::size_t>(state.max_iterations));
    gameUs.reserve(static_cast<std::size_t>(state.max_iterations));
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto thoughtBefore = bot.thinkingTime();
        const auto frameStart = std::chrono::steady_clock::now();
        run.engine->Step();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - frameStart).count();
        frameUs.push_back(us);
        // The frame less the bot's planning in it: what the game itself costs.
        gameUs.push_back(us - std::chrono::duration<double, std::micro>(bot.thinkingTime() - thoughtBefore).count());
    }
    const double wallUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    const double box2dUs = std::chrono::duration<double, std::micro>(space.box2dStepTime() - box2dBefore).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["box2d_us_per_frame"] = box2dUs / frames;
    state.counters["box2d_share_pct"] = 100.0 * box2dUs / wallUs;
    // The bot's planning is not the game's: report it apart, the frame without it is the game's cost.
    const double botUs = std::chrono::duration<double, std::micro>(bot.thinkingTime() - botBefore).count();
    state.counters["bot_us_per_frame"] = botUs / frames;
    state.counters["bot_longest_frame_us"] = std::chrono::duration<double, std::micro>(bot.longestThought()).count();
    state.counters["physics_steps_per_frame"] =
        static_cast<double>(run.engine->physicsStepCount() - stepsBefore) / frames;
    state.counters["objects"] = static_cast<double>(run.engine->world().objectCount());
    state.counters["frame_median_us"] = Percentile(frameUs, 0.5);
    state.counters["game_us_per_frame"] = (wallUs - botUs) / frames;
    state.counters["game_frame_median_us"] = Percentile(gameUs, 0.5);
    state.counters["frame_p99_us"] = Percentile(frameUs, 0.99);
}
BENCHMARK(BM_EndlessFrameWithBot)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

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

namespace {
// The game program built beside this benchmark (build/<preset>/bench -> build/<preset>/src/quor).
std::string GameProgram()
{
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" / "quor").string();
}
testing_support::ProgramResult RunGame(int frames, const std::string& dataDir)
{
    return testing_support::RunProgram(
        GameProgram(), {"--headless", "--log-level", "off", "--frames", std::to_string(frames), "--data-dir", dataDir});
}
} // namespace

// The whole program, from process start: libraries, engine, record, texts, loading scene, home
// scene, up to its first frame, then the save and exit of a quit at that frame (so a little more
// than the start-up alone).
static void BM_ProcessStartToHomeScene(benchmark::State& state)
{
    testing_support::TempDir data;
    int frames = 1;
    while (frames < 30 &&
           RunGame(frames, data.Path().string()).out.find("\"scene\":\"ZezirIdizadAdozOvav\"") == std::string::npos)
        ++frames;
    // The summary names the scene that became active at the end of that frame; its own first
    // frame (every object's Start and Update: the world, the player) is one more.
    ++frames;
    for (auto _ : state) {
        testing_support::TempDir fresh;
        if (RunGame(frames, fresh.Path().string()).exitCode != 0)
            state.SkipWithError("the game program failed");
    }
    state.counters["frames_run"] = frames;
}
BENCHMARK(BM_ProcessStartToHomeScene)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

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
