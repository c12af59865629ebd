/*
 * Calls the frame callback until it returns false, then the finish callback once. The browser
 * build registers a function with the page and keeps both callbacks on the heap; the other build
 * loops in place, and when paced also sleeps and logs timings.
 */
#include "platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#else
#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>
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
    // Takes back ownership of the callbacks, so they are freed after finish has run.
    std::unique_ptr<BrowserLoop> done(loop);
    done->finish();
}

} // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, bool /*paced*/)
{
    // The browser paces the frames itself (fps 0: every animation frame).
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // The last argument lets this call return normally, which is why the callbacks cannot live on
    // its stack.
    emscripten_set_main_loop_arg(&RunBrowserFrame, loop, 0, false);
}

#else

namespace {

// What the frames cost, for comparing with the browser page's own measurement of the same work.
void LogFrameWork(std::vector<float> milliseconds)
{
    if (milliseconds.empty())
        return;
    double sum = 0;
    for (float ms : milliseconds)
        sum += ms;
    // Index of the percentile: 200 frames give 190, one frame gives 0, so it stays within a
    // non-empty list. nth_element then puts the right value there without a full sort.
    const auto p95 = milliseconds.begin() + static_cast<std::ptrdiff_t>(milliseconds.size() * 95 / 100);
    std::nth_element(milliseconds.begin(), p95, milliseconds.end());
    char line[160];
    std::snprintf(line, sizeof line,
                  "[FrameLoop] %zu frames, work per frame %.2f ms on average, %.2f ms at the 95th percentile",
                  milliseconds.size(), sum / static_cast<double>(milliseconds.size()), static_cast<double>(*p95));
    Log::Info(line);
}

} // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, bool paced)
{
    using clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::duration<double>(1.0 / 60.0);
    std::vector<float> work;
    for (;;) {
        const auto start = clock::now();
        if (!frame())
            break;
        const auto spent = clock::now() - start;
        if (!paced)
            continue;
        // Measured before the sleep, so only work counts; the final frame, which returns false, is
        // not recorded.
        work.push_back(std::chrono::duration<float, std::milli>(spent).count());
        if (spent < frameBudget)
            std::this_thread::sleep_for(frameBudget - spent);
    }
    if (paced)
        LogFrameWork(std::move(work));
    finish();
}

#endif

} // namespace engine
