/*
 * Opens the SDL window and turns its event queue into calls on the caller's sinks. PumpEvents
 * handles quit and keys itself and passes the rest to HandlePointer, which reduces mouse and touch
 * to one kind of sample. Both kinds go through PointsToPixels, so they share the same scale and
 * bottom-left origin.
 */
#include "platform/render/Window.h"

#include "platform/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options)
{
    // Starts video only if nothing else in the process has done so yet.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[Window] no display: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("[Window] cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() { SDL_DestroyWindow(window_); }

SDL_FPoint Window::PointsToPixels(float x, float y) const
{
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    // The renderer's output size is preferred; the window's own pixel size serves when there is no
    // renderer or the query fails.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH) != 0)
        SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    const float sx = float(pixelsW) / float(pointsW), sy = float(pixelsH) / float(pointsH);
    // In a 540x960 window with 1080x1920 pixels, the point (100, 200) becomes (200, 1520):
    // doubled, then y flipped.
    return {x * sx, float(pixelsH) - y * sy};
}

bool Window::PumpEvents(const Sinks& sinks)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        // Quitting does not end the loop, so events queued behind it still reach the sinks.
        case SDL_QUIT: open = false; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key reports a single press until its release.
            if (sinks.key && !event.key.repeat)
                sinks.key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        default: HandlePointer(event, sinks);
        }
    }
    return open;
}

void Window::HandlePointer(const SDL_Event& event, const Sinks& sinks)
{
    if (!sinks.pointer)
        return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events too; taking both would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const SDL_FPoint p = PointsToPixels(float(event.button.x), float(event.button.y));
        sinks.pointer({down ? PointerSample::Phase::Down : PointerSample::Phase::Up, 0, p.x, p.y});
        return;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        // Moves are passed on whether or not a button is held, so the sink sees hovering as well.
        const SDL_FPoint p = PointsToPixels(float(event.motion.x), float(event.motion.y));
        sinks.pointer({PointerSample::Phase::Move, 0, p.x, p.y});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives finger positions as fractions of the window, so they are scaled to points
        // before the shared conversion.
        const SDL_FPoint p = PointsToPixels(event.tfinger.x * float(w), event.tfinger.y * float(h));
        const auto phase = event.type == SDL_FINGERDOWN ? PointerSample::Phase::Down
                           : event.type == SDL_FINGERUP ? PointerSample::Phase::Up
                                                        : PointerSample::Phase::Move;
        // The remainder brings SDL's 64-bit id into int range, and adding 1 keeps finger 0 apart
        // from the mouse: 0 becomes 1, 1203 becomes 204.
        sinks.pointer({phase, int(event.tfinger.fingerId % 1000) + 1, p.x, p.y});
        return;
    }
    default: return;
    }
}

} // namespace engine
