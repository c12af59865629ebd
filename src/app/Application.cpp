#include "app/Application.h"

#include "app/GameHooks.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

std::atomic<bool> g_stopSignal{false};

extern "C" void OnStopSignal(int) { g_stopSignal = true; }

void InstallSignalHandlers()
{
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

engine::EngineConfig ConfigFrom(const Options& o)
{
    engine::EngineConfig c;
    c.headless = o.headless;
    c.assetsDir = o.assetsDir;
    c.dataDir = o.dataDir;
    c.seed = o.seed;
    c.developmentBuild = o.dev;
    if (o.fixedDt)
        c.frameTime = *o.fixedDt;
    return c;
}

void StartInput(engine::Engine& engine, const Options& o)
{
    if (!o.script.empty()) {
        auto text = engine::FileIO::ReadFile(o.script);
        if (!text)
            throw engine::LoadError(o.script.string() + ": cannot read the input script");
        engine.Get<engine::ScriptedInput>().Load(engine::ParseInputScript(*text, o.script.string()));
    }
    if (!o.record.empty() && !engine.Get<engine::InputRecorder>().Open(o.record))
        throw engine::LoadError(o.record.string() + ": cannot write the input recording");
}

void PrintSummary(engine::Engine& engine)
{
    nlohmann::ordered_json line;
    line["frames"] = engine.time().frameCount();
    line["physics_steps"] = engine.physicsStepCount();
    if (engine::Scene* s = engine.scenes().activeScene())
        line["scene"] = s->name();
    for (auto& [key, value] : engine.summary().items())
        line[key] = value;
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
}

void RunFrames(engine::Engine& engine, const Options& o)
{
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    auto last = clock::now();
    while (!engine.quitRequested() && !g_stopSignal) {
        if (o.frames && engine.time().frameCount() >= *o.frames)
            break;
        if (o.headless) {
            engine.Step();
            continue;
        }
        const auto now = clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Step(o.fixedDt ? *o.fixedDt : real);
        const auto spent = clock::now() - now;
        if (spent < frameBudget)
            std::this_thread::sleep_for(frameBudget - spent);
    }
}

} // namespace

int RunApplication(const Options& options)
{
#ifdef NDEBUG
    engine::Log::SetThreshold(engine::LogLevel::Off);
#endif
    if (options.logLevel)
        engine::Log::SetThreshold(*options.logLevel);
    InstallSignalHandlers();

    try {
        engine::Engine engine(ConfigFrom(options));
        RegisterAllComponents(engine.components());
        SetUpPresentation(engine, options);
        StartInput(engine, options);
        StartUpGame(engine, options);
        const std::string first = options.scene.empty() ? DefaultFirstScene(engine) : options.scene;
        try {
            engine.scenes().LoadScene(first);
            RunFrames(engine, options);
        } catch (...) {
            ShutDownGame(engine);
            throw;
        }
        // Closing the window, a signal and the end of --frames all end here, and all save.
        engine.onQuit.Invoke();
        ShutDownGame(engine);
        const bool presented = FinishPresentation(engine, options);
        PrintSummary(engine);
        if (!presented) {
            std::fprintf(stderr, "quor: could not write the screenshot %s\n", options.screenshot.string().c_str());
            return 1;
        }
        return 0;
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 1;
    }
}
