#pragma once

#include "platform/render/Affine2D.h"
#include "platform/render/OrthoView.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"

namespace engine {

// The screen corners of a sprite placed in the world by localToWorld (its pivot at the local
// origin). flipX / flipY mirror it about the pivot, as a negative scale would.
ScreenQuad SpriteScreenQuad(const Sprite& sprite, const Affine2D& localToWorld, bool flipX, bool flipY,
                            const OrthoView& view);

// Draws a sprite stretched over a screen rectangle; a sliced sprite keeps its corners at
// borderScale × their pixel size and stretches the rest, the way panels and buttons are drawn.
void DrawSpriteInRect(RenderBackend& backend, const Sprite& sprite, const SDL_FRect& dest, SDL_Color tint,
                      float borderScale = 1.0f);

ScreenQuad RectQuad(const SDL_FRect& r);

} // namespace engine
