#include "platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#else
#include <chrono>
#include <thread>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void RunBrowserFrame(void* arg)
{
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame())
        return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserLoop> done(loop);
    done->finish();
}

} // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, bool /*paced*/)
{
    // The browser paces the frames itself (fps 0: every animation frame).
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(&RunBrowserFrame, loop, 0, false);
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, bool paced)
{
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    for (;;) {
        const auto start = clock::now();
        if (!frame())
            break;
        const auto spent = clock::now() - start;
        if (paced && spent < frameBudget)
            std::this_thread::sleep_for(frameBudget - spent);
    }
    finish();
}

#endif

} // namespace engine
