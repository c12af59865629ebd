#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {

class ComponentRegistry;
class Engine;

struct RenderOptions {
    bool headless = false;
    std::optional<std::string> screenshot; // --screenshot FILE
    std::optional<SDL_Point> windowSize;   // --window WxH (points); also the headless frame size
};

// Picks how frames are drawn: a window when not headless (falling back to the software renderer
// when there is no display), the software renderer when headless with a screenshot to take, and
// the null renderer otherwise. Call before the first scene loads. False when a window was asked
// for and could not be opened (the engine then still runs, drawing off-screen).
bool SetUpRendering(Engine& engine, const RenderOptions& options);

// At exit: writes the screenshot if one was asked for; false when it could not be written.
bool FinishRendering(Engine& engine, const RenderOptions& options);

// Camera, SpriteRenderer.
void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace engine
