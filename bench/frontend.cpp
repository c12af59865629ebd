#include "../tests/scene/services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace engine;

namespace {

EngineConfig Config(const testing_support::TempDir& data)
{
    EngineConfig c;
    c.dataDir = data.Path();
    c.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
    c.seed = 1u;
    return c;
}

// Steps from the loading scene until the home scene has drawn its first frame.
void StartToHomeScreen(Engine& engine)
{
    engine.scenes().LoadScene("Loading");
    for (int i = 0; i < 600; ++i) {
        engine.Step();
        if (engine.scenes().activeScene() && engine.scenes().activeScene()->name() == SceneController::HOME_SCENE)
            break;
    }
    engine.Step();
}

// A data folder holding the record of a returning player (past the tutorial and the missions
// card, today's reward claimed), so that the home scene opens on its menus rather than in the
// first tutorial level. Made once by the game itself, then copied.
const std::filesystem::path& ReturningPlayerRecord()
{
    static testing_support::TempDir made;
    static const bool once = [] {
        Engine engine(Config(made));
        RegisterGameComponents(engine.components());
        StartToHomeScreen(engine);
        services_testing::MakeReturningPlayer();
        SaveController::SaveLocal();
        for (int i = 0; i < 30; ++i)
            engine.Step();
        return true;
    }();
    (void)once;
    static const std::filesystem::path record = made.Path() / "quor.dat";
    return record;
}

void GiveReturningPlayer(const testing_support::TempDir& data)
{
    std::filesystem::copy_file(ReturningPlayerRecord(), data.Path() / "quor.dat",
                               std::filesystem::copy_options::overwrite_existing);
}

} // namespace

// A drawn frame of the home screen as a returning player sees it (the world behind, the mode
// buttons, the coin balance, the bottom row with its icons, the missions card), software renderer
// at the default window size. The first frames warm the glyph and label caches.
static void BM_FrontEnd_HomeScreenFrameSoftware540x960(benchmark::State& state)
{
    Log::SetThreshold(LogLevel::Off);
    testing_support::TempDir data;
    GiveReturningPlayer(data);
    Engine engine(Config(data));
    engine.Get<RenderSystem>().SetBackend(SdlRenderBackend::CreateSoftware(540, 960));
    RegisterGameComponents(engine.components());
    StartToHomeScreen(engine);
    SceneController* front = SceneController::instance();
    if (!front) {
        state.SkipWithError("no front end");
        return;
    }
    front->ShowMainMenuUI();
    front->ToggleMissionsTutorial(true);
    for (int i = 0; i < 60; ++i)
        engine.Step();
    for (auto _ : state)
        engine.Step();
    state.counters["screen_is_home"] = front->screen() == FrontEndScreen::Home ? 1 : 0;
}
BENCHMARK(BM_FrontEnd_HomeScreenFrameSoftware540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From nothing to the first drawn frame of the home screen, every menu and panel loaded with it:
// engine, record, texts, the loading scene, the home scene and its front end, one frame drawn by
// the software renderer.
static void BM_FrontEnd_StartUpToFirstDrawnHomeFrame(benchmark::State& state)
{
    Log::SetThreshold(LogLevel::Off);
    ReturningPlayerRecord();
    bool home = true;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::TempDir data;
        GiveReturningPlayer(data);
        state.ResumeTiming();
        Engine engine(Config(data));
        engine.Get<RenderSystem>().SetBackend(SdlRenderBackend::CreateSoftware(540, 960));
        RegisterGameComponents(engine.components());
        StartToHomeScreen(engine);
        const SceneController* front = SceneController::instance();
        home = home && front && front->screen() == FrontEndScreen::Home;
    }
    state.counters["screen_is_home"] = home ? 1 : 0;
}
BENCHMARK(BM_FrontEnd_StartUpToFirstDrawnHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
