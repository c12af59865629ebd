/*
 * Draws an element in one of three ways: a filled rectangle without a sprite, a sliced sprite, or
 * the sprite's texture stretched over the destination.
 */
#include "platform/ui/Image.h"

#include "platform/Fields.h"
#include "platform/render/RenderColor.h"
#include "platform/render/SpriteDrawing.h"

#include <algorithm>

namespace engine {

void Image::DescribeFields(Fields& f)
{
    Graphic::DescribeFields(f);
    f("sprite", sprite);
    f("imageType", type);
    f("preserveAspect", preserveAspect);
    f("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::DrawUi(const UiDrawContext& ctx, const Rect& rect)
{
    const Color c = drawColor(ctx.alpha);
    if (c.a <= 0)
        return;
    SDL_FRect dest = ctx.ToPixels(rect);
    const Sprite* s = sprite.get();
    if (!s) {
        ctx.target.FillRect(dest, ToSdlColor(c));
        return;
    }
    // Fits by the tighter side and centres the rest: a 200 by 100 sprite in 300 by 300 scales by
    // 1.5 to 300 by 150, with 75 above and below.
    if (preserveAspect && s->rect.w > 0 && s->rect.h > 0 && type == ImageType::Simple) {
        const float fit = std::min(dest.w / s->rect.w, dest.h / s->rect.h);
        const float w = s->rect.w * fit, h = s->rect.h * fit;
        dest = {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
    }
    // A Sliced image whose sprite is not sliced() falls through to the plain draw. The lower limit
    // on the multiplier avoids dividing by zero.
    if (type == ImageType::Sliced && s->sliced()) {
        DrawSpriteInRect(ctx.target, *s, dest, ToSdlColor(c), ctx.scale / std::max(0.01f, pixelsPerUnitMultiplier));
        return;
    }
    if (s->texture)
        ctx.target.DrawTexture(*s->texture, s->rect, RectQuad(dest), ToSdlColor(c));
}

} // namespace engine
