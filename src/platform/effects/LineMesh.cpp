/*
 * Turns a line of points into a strip of triangles in world units, and into pixels at draw time.
 * Build measures the distance along the distinct points and places two vertices at each; with
 * fewer than two such points the mesh stays empty and Draw adds nothing.
 */
#include "platform/effects/LineMesh.h"

#include "platform/render/RenderColor.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }

} // namespace

LineMesh LineMesh::Build(const std::vector<Vector2>& input, float startWidth, float endWidth, const Gradient& gradient,
                         const Color& tint)
{
    LineMesh mesh;
    // Repeated points have no direction; they add nothing to the line.
    std::vector<Vector2> points;
    points.reserve(input.size());
    // Compared with the last point kept, so tiny steps count once they add up to more than 1e-6
    // units.
    for (const Vector2& p : input)
        if (points.empty() || (p - points.back()).sqrMagnitude() > 1e-12f)
            points.push_back(p);
    if (points.size() < 2)
        return mesh;

    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(points[i], points[i - 1]);
    const float total = along.back();

    mesh.vertices.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float f = total > 0 ? along[i] / total : 0.0f;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * f);
        const Vector2 in = i > 0 ? (points[i] - points[i - 1]).normalized() : (points[1] - points[0]).normalized();
        // The two ends touch one segment, used here for both directions, so they are cut square.
        const Vector2 out = i + 1 < points.size() ? (points[i + 1] - points[i]).normalized() : in;
        Vector2 miter = Perpendicular((in + out).normalized());
        if (miter.sqrMagnitude() < 1e-6f) // a full turn back: square the end off
            miter = Perpendicular(in);
        const float cosHalf = std::max(1.0f / 3.0f, std::abs(Vector2::Dot(miter, Perpendicular(in))));
        // Dividing by the cosine of half the turn keeps the segments' width through a corner: at
        // 90 degrees a half of 0.5 becomes about 0.71. The floor of 1/3 caps the offset at three
        // times half.
        const Vector2 offset = miter * (half / cosHalf);
        const Color g = gradient.Evaluate(f);
        const Color c{g.r * tint.r, g.g * tint.g, g.b * tint.b, g.a * tint.a};
        mesh.vertices.push_back({points[i] + offset, c});
        mesh.vertices.push_back({points[i] - offset, c});
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const int a = 2 * i;
        // The two triangles share the edge from a + 1 to a + 2; the first segment gives 0, 1, 2
        // and 1, 3, 2.
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return mesh;
}

void LineMesh::Draw(const WorldDrawContext& ctx, const DrawKey& key, std::vector<SDL_Vertex>& scratch) const
{
    if (indices.empty())
        return;
    scratch.clear();
    scratch.reserve(vertices.size());
    for (const Vertex& v : vertices)
        scratch.push_back({ctx.WorldToPixel(v.position), ToSdlColor(v.color), {0, 0}});
    ctx.list.AddTriangles(key, nullptr, scratch, indices);
}

} // namespace engine
