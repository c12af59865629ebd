#pragma once

#include "platform/Math.h"
#include "platform/render/RenderBackend.h"

#include <SDL.h>

namespace engine {

class TextRenderer;

// How a canvas reaches the screen while it is drawn: canvas units (y up) to output pixels (y down),
// the accumulated alpha of canvas groups, and where the draws go.
struct UiDrawContext {
    RenderBackend& target;
    TextRenderer& text;
    float scale = 1;   // pixels per canvas unit
    float originX = 0; // pixel position of the canvas origin
    float originY = 0;
    float alpha = 1;

    SDL_FRect ToPixels(const Rect& r) const
    {
        return {originX + r.x * scale, originY - (r.y + r.height) * scale, r.width * scale, r.height * scale};
    }
};

} // namespace engine
