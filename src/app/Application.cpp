/*
 * Runs one play from the parsed options to an exit code. RunApplication sets logging and signal
 * handling, then builds a Session, whose constructor prepares the engine and loads the first
 * scene. The frame loop receives two callbacks: Frame, which steps the engine until something ends
 * the play, and Finish, which closes it down. A signal reaches the session through g_stopSignal,
 * and an exception in a frame through error_, which sends Finish down its failing branch. Start-up
 * failures travel as exceptions and become a message on stderr and exit code 1.
 */
#include "app/Application.h"

#include "app/GameHooks.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/FrameLoop.h"
#include "platform/LoadError.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <nlohmann/json.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// Set in the signal handler and polled by Session::Frame. The handler only sets this flag, because
// very little may be done inside a signal handler; saving and shutting down happen later, in
// normal code.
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
    c.lockDataDir = true;
    // Without a fixed step the engine's own default frame time stays in place.
    if (o.fixedDt)
        c.frameTime = *o.fixedDt;
    return c;
}

void StartInput(engine::Engine& engine, const Options& o)
{
    if (!o.script.empty()) {
        // Cleared first so that the message below cannot show an error left over from an earlier
        // call.
        errno = 0;
        auto text = engine::FileIO::ReadFile(o.script);
        if (!text)
            throw engine::LoadError(o.script.string() + ": cannot read the input script: " + std::strerror(errno));
        engine.Get<engine::ScriptedInput>().Load(engine::ParseInputScript(*text, o.script.string()));
    }
    // Open is tried only when a path was given, so an empty option is not an error.
    if (!o.record.empty() && !engine.Get<engine::InputRecorder>().Open(o.record))
        throw engine::LoadError(o.record.string() + ": cannot write the input recording");
}

void PrintSummary(engine::Engine& engine)
{
    // The ordered type keeps the keys in the order they are added. The engine's summary is copied
    // last, so an entry named "frames" there would replace the value set here.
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

// One play: the engine with the game started in it, from the first scene to the summary line.
class Session {
public:
    // The order matters: components are registered before a scene is loaded, and input is ready
    // before the game starts. A script that cannot be read throws before StartUpGame, so nothing
    // has to be shut down.
    explicit Session(const Options& options) : options_(options), engine_(ConfigFrom(options))
    {
        RegisterAllComponents(engine_.components());
        SetUpPresentation(engine_, options_);
        StartInput(engine_, options_);
        StartUpGame(engine_, options_);
        const std::string first = options_.scene.empty() ? DefaultFirstScene(engine_) : options_.scene;
        // When a constructor throws, its destructor does not run and Finish is never reached, so
        // the started game is shut down here before the error goes on to RunApplication.
        try {
            engine_.scenes().LoadScene(first);
        } catch (...) {
            ShutDownGame(engine_);
            throw;
        }
        // Read after loading, so the first frame's elapsed time does not include the load.
        last_ = std::chrono::steady_clock::now();
    }

    // One frame; false once the session is over.
    bool Frame()
    {
        if (engine_.quitRequested() || g_stopSignal)
            return false;
        // Checked before stepping, so a limit of 0 runs no frame at all.
        if (options_.frames && engine_.time().frameCount() >= *options_.frames)
            return false;
        try {
            // Headless steps use the configured frame time and do not depend on the machine's
            // speed. With a window, the step is the time since the previous frame, for example
            // 0.016 after 16 ms, unless a fixed step was given.
            if (options_.headless) {
                engine_.Step();
            } else {
                const auto now = std::chrono::steady_clock::now();
                const double real = std::chrono::duration<double>(now - last_).count();
                last_ = now;
                engine_.Step(options_.fixedDt ? *options_.fixedDt : real);
            }
            return true;
        } catch (const std::exception& e) {
            // The text is copied because the exception is gone once this block ends. Finish takes
            // a set error_ as the sign of a failed play.
            error_ = e.what();
            return false;
        }
    }

    // Closing the window, a signal and the end of --frames all end here, and all save. A fault
    // during the frames stops the game without the quit handling, as at start-up.
    void Finish()
    {
        if (error_) {
            ShutDownGame(engine_);
            std::fprintf(stderr, "quor: %s\n", error_->c_str());
            exitCode_ = 1;
            return;
        }
        // Quit listeners run while the game is still up, so this has to come before ShutDownGame.
        // The summary is printed even if the screenshot fails, which only changes the exit code.
        engine_.onQuit.Invoke();
        ShutDownGame(engine_);
        const bool presented = FinishPresentation(engine_, options_);
        PrintSummary(engine_);
        if (!presented) {
            std::fprintf(stderr, "quor: could not write the screenshot %s\n", options_.screenshot.string().c_str());
            exitCode_ = 1;
        }
    }

    int exitCode() const { return exitCode_; }
    void PrintSummaryNow() { PrintSummary(engine_); }

private:
    // A copy of its own, since in a browser the session outlives the call that passed the options
    // in.
    Options options_;
    engine::Engine engine_;
    std::chrono::steady_clock::time_point last_;
    std::optional<std::string> error_;
    int exitCode_ = 0;
};

#ifdef __EMSCRIPTEN__
// A page never quits, so it asks for the summary line when it wants one.
std::weak_ptr<Session> g_pageSession;
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// The weak pointer does not keep the session alive; once it has gone, the call prints nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void quor_print_summary()
{
    if (auto session = g_pageSession.lock())
        session->PrintSummaryNow();
}
#endif

int RunApplication(const Options& options)
{
#ifdef NDEBUG
    // Release builds are silent by default. The option is applied afterwards, so an explicit log
    // level still wins.
    engine::Log::SetThreshold(engine::LogLevel::Off);
#endif
    if (options.logLevel)
        engine::Log::SetThreshold(*options.logLevel);
    // Installed before the session is built: a signal during loading is remembered, and the first
    // call to Frame ends the play.
    InstallSignalHandlers();

    try {
        // Held by the frame callbacks: in a browser they run after this function has returned.
        auto session = std::make_shared<Session>(options);
#ifdef __EMSCRIPTEN__
        g_pageSession = session;
#endif
        engine::RunFrameLoop([session] { return session->Frame(); }, [session] { session->Finish(); },
                             !options.headless);
        // Where the loop returns at once, the play has only begun and has no result yet, so 0 is
        // returned.
        return engine::FrameLoopReturnsAtOnce() ? 0 : session->exitCode();
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 1;
    }
}
