#pragma once

#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRenderer.h"

#include <string_view>

namespace engine {

class RenderSystem;

// Immediate drawing over everything, for components' OnGUI: screen flashes, debug read-outs.
// Rectangles are screen pixels with the origin at the bottom-left. Calls outside the GUI pass
// draw nothing (there is no frame to draw into).
class Gui {
public:
    explicit Gui(RenderSystem& render) : render_(render) {}

    void FillScreen(const Color& color);
    void FillRect(const Rect& screen, const Color& color);
    void DrawSprite(const Rect& screen, const Sprite& sprite, const Color& tint = Color::white());
    // Text at its style's size in pixels, aligned inside the rectangle and wrapped to its width.
    void Label(const Rect& screen, std::string_view text, const TextStyle& style);

private:
    bool CanDraw() const;
    SDL_FRect ToPixels(const Rect& screen) const;

    RenderSystem& render_;
};

} // namespace engine
