/*
 * Passes immediate GUI drawing on to the backend, the sprite drawing and the text renderer. Each
 * drawing call does nothing unless CanDraw reports a running GUI pass, and ToPixels first converts
 * its rectangle; FillScreen gets both by way of FillRect.
 */
#include "platform/render/Gui.h"

#include "platform/render/RenderColor.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteDrawing.h"

namespace engine {

bool Gui::CanDraw() const { return render_.inGuiPass(); }

SDL_FRect Gui::ToPixels(const Rect& r) const
{
    const float h = float(render_.screenSize().y);
    // The result's y is the top edge counted from the top: on a screen 960 high, y = 100 with
    // height 50 becomes 810.
    return {r.x, h - r.y - r.height, r.width, r.height};
}

void Gui::FillScreen(const Color& color)
{
    const SDL_Point size = render_.screenSize();
    FillRect({0, 0, float(size.x), float(size.y)}, color);
}

void Gui::FillRect(const Rect& screen, const Color& color)
{
    if (CanDraw())
        render_.backend().FillRect(ToPixels(screen), ToSdlColor(color));
}

void Gui::DrawSprite(const Rect& screen, const Sprite& sprite, const Color& tint)
{
    if (CanDraw())
        DrawSpriteInRect(render_.backend(), sprite, ToPixels(screen), ToSdlColor(tint));
}

void Gui::Label(const Rect& screen, std::string_view text, const TextStyle& style)
{
    if (CanDraw())
        render_.text().Draw(text, style, 1.0f, ToPixels(screen), true);
}

} // namespace engine
