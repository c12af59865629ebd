#include "platform/render/SdlRenderBackend.h"
#include "platform/render/Window.h"

#include <SDL_hints.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Under SDL's dummy video driver a window exists without a display, so the event path from SDL's
// mouse and finger events to pointer samples can be checked.
TEST(Window, MouseAndTouchBecomePointerSamplesFromTheBottomLeft)
{
    // Whatever display the shell has: a real driver would open a real window (and its libraries
    // keep memory the leak checker reports).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto window = engine::Window::Open({200, 400, "test"});
    if (!window)
        GTEST_SKIP() << "no video driver";
    auto backend = engine::SdlRenderBackend::CreateForWindow(window->sdl());
    ASSERT_TRUE(backend);
    std::vector<engine::PointerSample> samples;
    engine::Window::Sinks sinks;
    sinks.pointer = [&](const engine::PointerSample& s) { samples.push_back(s); };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 100;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONDOWN; // a touch replayed as a mouse press: taken once, as a finger
    e.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&e);
    SDL_Event f{};
    f.type = SDL_FINGERUP;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    f.tfinger.fingerId = 3;
    SDL_PushEvent(&f);
    EXPECT_TRUE(window->PumpEvents(sinks));

    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].phase, engine::PointerSample::Phase::Down);
    EXPECT_EQ(samples[0].id, 0);
    EXPECT_FLOAT_EQ(samples[0].x, 50);
    EXPECT_FLOAT_EQ(samples[0].y, 300);
    EXPECT_EQ(samples[1].phase, engine::PointerSample::Phase::Up);
    EXPECT_EQ(samples[1].id, 4);
    EXPECT_FLOAT_EQ(samples[1].x, 100);
    EXPECT_FLOAT_EQ(samples[1].y, 300);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(sinks)) << "closing the window ends the program";
}

} // namespace
