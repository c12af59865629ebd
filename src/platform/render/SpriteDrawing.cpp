/*
 * Computes the screen corners of sprites and draws sprites into screen rectangles. World placement
 * takes corners relative to the pivot through the object's transform and then the view, while
 * rectangle drawing goes to the backend as one piece or as up to nine. Both produce corners in the
 * same order: top left, top right, bottom right, bottom left of the image.
 */
#include "platform/render/SpriteDrawing.h"

#include <algorithm>

namespace engine {

ScreenQuad RectQuad(const SDL_FRect& r)
{
    return {{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
}

ScreenQuad SpriteScreenQuad(const Sprite& sprite, const Affine2D& localToWorld, bool flipX, bool flipY,
                            const OrthoView& view)
{
    float left = -sprite.pivotX * sprite.worldWidth();
    float right = left + sprite.worldWidth();
    float bottom = -sprite.pivotY * sprite.worldHeight();
    float top = bottom + sprite.worldHeight();
    // Negating both edges mirrors about the pivot: pivotX 0.25 on a width of 2 gives -0.5 and 1.5,
    // flipped 0.5 and -1.5. The corners keep their order, so the image turns with them.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    const float local[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    ScreenQuad quad{};
    for (int i = 0; i < 4; ++i) {
        float wx, wy;
        localToWorld.Apply(local[i][0], local[i][1], wx, wy);
        quad.corners[i] = view.WorldToPixel(wx, wy);
    }
    return quad;
}

void DrawSpriteInRect(RenderBackend& backend, const Sprite& sprite, const SDL_FRect& dest, SDL_Color tint,
                      float borderScale)
{
    if (!sprite.texture)
        return;
    if (!sprite.sliced()) {
        backend.DrawTexture(*sprite.texture, sprite.rect, RectQuad(dest), tint);
        return;
    }
    const SDL_Rect& r = sprite.rect;
    // Corners shrink together when the rectangle is smaller than both borders.
    float scale = borderScale;
    const float needW = (sprite.borderLeft + sprite.borderRight) * scale;
    const float needH = (sprite.borderTop + sprite.borderBottom) * scale;
    if (needW > dest.w && needW > 0)
        scale *= dest.w / needW;
    // needH was measured at borderScale, so the ratio applies to that and not to the already
    // reduced scale. Borders of 20 + 20 in a width of 20 and 30 + 30 in a height of 15 take scale
    // from 1 to 0.5 to 0.25.
    if (needH > dest.h && needH > 0)
        scale = std::min(scale, borderScale * dest.h / needH);
    const int srcX[4] = {r.x, r.x + sprite.borderLeft, r.x + r.w - sprite.borderRight, r.x + r.w};
    const int srcY[4] = {r.y, r.y + sprite.borderTop, r.y + r.h - sprite.borderBottom, r.y + r.h};
    const float dstX[4] = {dest.x, dest.x + sprite.borderLeft * scale, dest.x + dest.w - sprite.borderRight * scale,
                           dest.x + dest.w};
    const float dstY[4] = {dest.y, dest.y + sprite.borderTop * scale, dest.y + dest.h - sprite.borderBottom * scale,
                           dest.y + dest.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            const SDL_FRect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            // A missing border, or corners that fill the whole box, leave strips without size.
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
                backend.DrawTexture(*sprite.texture, src, RectQuad(dst), tint);
        }
}

} // namespace engine
