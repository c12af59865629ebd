#pragma once

#include <functional>

namespace engine {

// Drives the program's frames: calls `frame` once per display frame until it returns false, then
// `finish` once.
//
// On the desktop the call blocks until then; with `paced` it sleeps out what is left of each
// 1/60 s. In a browser page a blocking loop would freeze the page, so the frames ride the page's
// animation frames instead and the call returns before the first one runs: whatever the callbacks
// use must outlive it.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish, bool paced);

// True where RunFrameLoop returns before the frames have run (the browser).
constexpr bool FrameLoopReturnsAtOnce()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

} // namespace engine
