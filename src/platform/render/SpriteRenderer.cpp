/*
 * Exposes the sprite's fields and hands the sprite to the draw context with its transform, flips
 * and colour; without a sprite nothing is drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

#include <cmath>

namespace engine {

void SpriteRenderer::DescribeFields(Fields& f)
{
    Renderer::DescribeFields(f);
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
}

void SpriteRenderer::DrawWorld(const WorldDrawContext& ctx)
{
    if (const Sprite* s = sprite.get())
        ctx.AddSprite(*this, *s, transform(), flipX, flipY, color);
}

Vector2 SpriteRenderer::worldSize() const
{
    const Sprite* s = sprite.get();
    if (!s)
        return {};
    const Vector3 scale = transform().lossyScale();
    // A mirroring scale is negative, so its magnitude keeps the size positive.
    return {s->worldWidth() * std::fabs(scale.x), s->worldHeight() * std::fabs(scale.y)};
}

} // namespace engine
