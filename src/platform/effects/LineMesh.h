#pragma once

#include "platform/Math.h"
#include "platform/effects/Gradient.h"
#include "platform/render/DrawList.h"

#include <vector>

namespace engine {

struct WorldDrawContext;

// The triangles of a line through points: two vertices per point, the width moving from start to
// end and the colour along the gradient by the distance travelled, corners joined by a miter
// (held to three times the width so sharp turns do not spike).
struct LineMesh {
    struct Vertex {
        Vector2 position;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices; // triangles

    static LineMesh Build(const std::vector<Vector2>& points, float startWidth, float endWidth,
                          const Gradient& gradient, const Color& tint = Color::white());

    // Adds the triangles to the frame, untextured; `scratch` holds the pixel vertices.
    void Draw(const WorldDrawContext& ctx, const DrawKey& key, std::vector<SDL_Vertex>& scratch) const;
};

} // namespace engine
