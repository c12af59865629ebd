#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Affine2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthoView.h"
#include "platform/render/Sprite.h"

#include <string>

namespace engine {

class RenderSystem;
class Renderer;
class Transform;

// The world as one camera draws it this frame, handed to every renderer in the render pass.
struct WorldDrawContext {
    RenderSystem& render;
    DrawList& list;
    OrthoView view;

    // Where the renderer's draws fall: its sorting layer and order, then depth z.
    DrawKey KeyFor(const Renderer& renderer, float z) const;
    SDL_FPoint WorldToPixel(Vector2 p) const { return view.WorldToPixel(p.x, p.y); }
    float pixelsPerUnit() const { return view.pixelsPerUnit(); }
    // A sprite with its pivot at the transform's origin, following its whole parent chain.
    void AddSprite(const Renderer& renderer, const Sprite& sprite, const Transform& transform, bool flipX, bool flipY,
                   const Color& tint) const;
};

// The transform's world placement in the x-y plane (rotations, mirroring and scales folded in).
Affine2D WorldAffine(const Transform& transform);

// Base of everything drawn in the world (sprites, particles, lines, world-space canvases): sorting
// layer and order, and a place in the render pass while enabled on an active object. Derived
// classes that override OnEnable or OnDisable call these first.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void DescribeFields(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // During the render pass, once per camera, for every enabled renderer on an active object.
    // Adds its draws to ctx.list; must not create or destroy objects.
    virtual void DrawWorld(const WorldDrawContext& ctx) = 0;
};

} // namespace engine
