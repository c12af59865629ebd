/*
 * Keeps a list of points and, for each draw, maps them to 2D world space and builds a fresh
 * LineMesh from them, so edits show at the next draw.
 */
#include "platform/effects/LineRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/effects/LineMesh.h"

#include <algorithm>

namespace engine {

void LineRenderer::DescribeFields(Fields& f)
{
    Renderer::DescribeFields(f);
    f("positions", positions);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("colorGradient", colorGradient);
    f("useWorldSpace", useWorldSpace);
}

void LineRenderer::SetPositionCount(int count)
{
    // Copies of the last point add no length, since LineMesh drops repeats, so the line looks the
    // same until they are set.
    const Vector3 fill = positions.empty() ? Vector3{} : positions.back();
    positions.resize(static_cast<std::size_t>(std::max(0, count)), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index >= 0 && index < positionCount())
        positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < positionCount() ? positions[index] : Vector3{};
}

void LineRenderer::DrawWorld(const WorldDrawContext& ctx)
{
    if (positions.size() < 2)
        return;
    std::vector<Vector2> world;
    world.reserve(positions.size());
    // Only the points go through the transform: the widths are passed on as they are, whatever the
    // object's scale.
    for (const Vector3& p : positions)
        world.push_back(useWorldSpace ? Vector2(p) : Vector2(transform().TransformPoint(p)));
    LineMesh::Build(world, startWidth, endWidth, colorGradient)
        .Draw(ctx, ctx.KeyFor(*this, transform().position().z), vertices_);
}

} // namespace engine
