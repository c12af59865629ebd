/*
 * Gives a UI tree its extent and scale and, for world-space canvases, draws it among the sprites.
 * Enabling registers the canvas with UiSystem and disabling removes it, each after the Renderer's
 * own step. ScaleFactor feeds size, and DrawWorld combines size with the object's transform to
 * find where the canvas starts in pixels.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/DrawListTarget.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace engine {

void Canvas::DescribeFields(Fields& f)
{
    Renderer::DescribeFields(f);
    f("renderMode", renderMode);
}

void Canvas::OnEnable()
{
    Renderer::OnEnable();
    engine().Get<UiSystem>().Register(*this);
}

void Canvas::OnDisable()
{
    Renderer::OnDisable();
    engine().Get<UiSystem>().Unregister(*this);
}

float Canvas::ScaleFactor() const
{
    if (renderMode == CanvasRenderMode::WorldSpace)
        return 1;
    const SDL_Point screen = engine().Get<RenderSystem>().screenSize();
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(float(screen.x), float(screen.y)) : 1.0f;
}

Vector2 Canvas::size() const
{
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const auto* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vector2{100, 100};
    }
    // Dividing by the scale turns pixels into canvas units: a 1080 by 1920 screen at scale 2 is
    // 540 by 960 units.
    const SDL_Point screen = engine().Get<RenderSystem>().screenSize();
    const float s = ScaleFactor();
    return {float(screen.x) / s, float(screen.y) / s};
}

void Canvas::DrawWorld(const WorldDrawContext& ctx)
{
    if (renderMode != CanvasRenderMode::WorldSpace)
        return;
    UiSystem& ui = engine().Get<UiSystem>();
    // Layout comes before DrawCanvas so that the rectangles are current for this draw.
    ui.LayOut(*this);
    // Canvas units are world units at the object's scale; its pivot sits at the transform.
    const auto* rt = GetComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 sz = size();
    const Vector3 scale = transform().lossyScale();
    const Vector3 origin = transform().position();
    const float ppu = ctx.pixelsPerUnit() * std::fabs(scale.x);
    // Steps back from the pivot to the lower-left corner: 100 units at scale 0.01 with pivot 0.5
    // start half a world unit left of and below the object's position. Absolute scales keep the
    // extent positive on a mirrored object.
    const SDL_FPoint bottomLeft = ctx.WorldToPixel(
        {origin.x - pivot.x * sz.x * std::fabs(scale.x), origin.y - pivot.y * sz.y * std::fabs(scale.y)});
    DrawListTarget target(ctx.render.backend(), ctx.list, ctx.KeyFor(*this, origin.z));
    UiDrawContext uictx{target, ctx.render.text(), ppu, bottomLeft.x, bottomLeft.y, 1};
    ui.DrawCanvas(*this, uictx);
}

} // namespace engine
