#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540; // in points; a high-DPI screen gives more pixels
    int height = 960;
    std::string title = "Quor";
};

// One pointer happening, in output pixels with the origin at the bottom-left (the engine's screen
// space). The mouse is pointer 0; each finger of a touch screen has its own id from 1 up.
struct PointerSample {
    enum class Phase { Down, Move, Up };
    Phase phase;
    int id;
    float x;
    float y;
};

// The desktop window: resizable, portrait by default, high-DPI aware. It turns SDL's mouse and
// touch events into pointer samples for the engine's input.
class Window {
public:
    struct Sinks {
        std::function<void(const PointerSample&)> pointer;
        std::function<void(SDL_Keycode key, bool down)> key;
    };

    // nullptr (and a logged error) when there is no display or SDL refuses.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }

    // Handles every queued event; returns false once the user has asked to close the window.
    bool PumpEvents(const Sinks& sinks);

    // Converts window points (SDL's mouse coordinates) to output pixels, bottom-left origin.
    SDL_FPoint PointsToPixels(float x, float y) const;

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    void HandlePointer(const SDL_Event& event, const Sinks& sinks);

    SDL_Window* window_;
};

} // namespace engine
