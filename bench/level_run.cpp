#include "app/GameComponents.h"
#include "bot/AutoplayBot.h"
#include "frontend/RunRequest.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "run/GameController.h"
#include "support/TempDir.h"
#include "world/LevelController.h"
#include "world/LevelSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// The busiest level of all: the most moving hazards and enemies (Wastelands 20: a saw, a
// pendulum, a crusher, a spinning bar, a launcher and its balls, three guards and a gunner).
constexpr LevelSetIdentifier kBusiestSet = LevelSetIdentifier::Wastelands;
constexpr int kBusiestLevel = 20;

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid;
}

} // namespace

// One simulated frame of the busiest level with the bot playing it, no drawing: from the start of
// the run until the goal (deaths and restarts included), as a player's session of it goes.
static void BM_BusiestLevelFrameWithBot(benchmark::State& state)
{
    testing_support::TempDir data;
    Log::SetThreshold(LogLevel::Off);
    EngineConfig c;
    c.dataDir = data.Path();
    c.seed = 1;
    c.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
    auto engine = std::make_unique<Engine>(c);
    RegisterGameComponents(engine->components());
    engine->Get<AutoplayBot>();
    RunRequest& request = engine->Get<RunRequest>();
    request.levelSet = LevelSet::GetLevelSet(kBusiestSet);
    request.levelNumber = kBusiestLevel;
    engine->scenes().LoadScene("Loading");
    const auto playing = [&] {
        auto* gc = engine->world().FindObjectOfType<GameController>();
        return gc && gc->Playing;
    };
    for (int i = 0; i < 900 && !playing(); ++i)
        engine->Step();
    // Only the frames of play count: the fades and loads between attempts are the front end's.
    std::vector<double> frameUs;
    frameUs.reserve(static_cast<std::size_t>(state.max_iterations));
    int completions = 0;
    for (auto _ : state) {
        const bool live = playing();
        const auto frameStart = std::chrono::steady_clock::now();
        engine->Step();
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        if (live)
            frameUs.push_back(std::chrono::duration<double, std::micro>(spent).count());
        // Beaten: the level is played again, so that every frame timed is one of play.
        auto* gc = engine->world().FindObjectOfType<GameController>();
        if (live && gc && !gc->Playing && gc->CurrentLevelController() && gc->CurrentLevelController()->levelFinished) {
            ++completions;
            if (SceneController* front = SceneController::instance())
                front->TryAgainButton();
        }
    }
    state.counters["frame_median_us"] = Median(frameUs);
    state.counters["frames_of_play"] = static_cast<double>(frameUs.size());
    state.counters["objects"] = static_cast<double>(engine->world().objectCount());
    state.counters["completions"] = completions;
}
BENCHMARK(BM_BusiestLevelFrameWithBot)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(12000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
