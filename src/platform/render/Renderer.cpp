/*
 * Connects renderers to the world pass: enabling one registers it with the render system, which
 * then calls its DrawWorld for each camera. The context turns a sprite and its transform into a
 * screen quad with a sorting key and adds it to the draw list.
 */
#include "platform/render/Renderer.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/RenderColor.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteDrawing.h"

namespace engine {

Affine2D WorldAffine(const Transform& transform)
{
    const auto& m = transform.LocalToWorld().m;
    // Takes the x axis, the y axis and then the translation, each as an x, y pair; the z row and
    // column are dropped.
    return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]};
}

DrawKey WorldDrawContext::KeyFor(const Renderer& renderer, float z) const
{
    return {render.sortingLayers().Order(renderer.sortingLayerName), renderer.sortingOrder, z};
}

void WorldDrawContext::AddSprite(const Renderer& renderer, const Sprite& sprite, const Transform& transform, bool flipX,
                                 bool flipY, const Color& tint) const
{
    if (!sprite.texture || tint.a <= 0)
        return;
    const ScreenQuad quad = SpriteScreenQuad(sprite, WorldAffine(transform), flipX, flipY, view);
    list.AddTexture(KeyFor(renderer, transform.position().z), *sprite.texture, sprite.rect, quad, ToSdlColor(tint));
}

void Renderer::DescribeFields(Fields& f)
{
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() { engine().Get<RenderSystem>().Register(*this); }

void Renderer::OnDisable() { engine().Get<RenderSystem>().Unregister(*this); }

} // namespace engine
