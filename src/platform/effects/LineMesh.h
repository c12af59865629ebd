#pragma once

#include "platform/Math.h"
#include "platform/effects/Gradient.h"

#include <vector>

namespace engine {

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
};

} // namespace engine
