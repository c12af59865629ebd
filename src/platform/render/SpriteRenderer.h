#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace engine {

// Draws one sprite at its object's transform: pivot at the origin, tinted, mirrored by flipX /
// flipY or by a negative scale or a y rotation of 180 anywhere up the chain.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void DescribeFields(Fields& f) override;
    void DrawWorld(const WorldDrawContext& ctx) override;

    // The sprite's size in world units at the object's scale (zero without a sprite).
    Vector2 worldSize() const;
};

} // namespace engine
