/*
 * Keeps a queue of recent positions, newest at the front, and draws it as a strip. LateUpdate
 * expires points at the back, then moves or adds the head; DrawWorld turns what is left into a
 * LineMesh. Disabling empties the queue.
 */
#include "platform/effects/TrailRenderer.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/effects/LineMesh.h"

namespace engine {

void TrailRenderer::DescribeFields(Fields& f)
{
    Renderer::DescribeFields(f);
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("colorGradient", colorGradient);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
}

void TrailRenderer::OnDisable()
{
    points_.clear();
    Renderer::OnDisable();
}

void TrailRenderer::LateUpdate()
{
    const double now = engine().time().timeAsDouble();
    // Points lie in order of birth, so expiry can stop at the first one young enough. This runs
    // before the emitting check, which is how a trail that gets no new points shrinks away.
    while (!points_.empty() && now - points_.back().born > time)
        points_.pop_back();
    if (!emitting)
        return;
    const Vector2 here(transform().position());
    // The head follows the object every frame; a new point is kept once it moved far enough.
    if (points_.size() >= 2 && Vector2::Distance(points_[1].position, here) < minVertexDistance) {
        // The head moves but keeps its birth time, so it still expires.
        points_.front().position = here;
        return;
    }
    points_.push_front({here, now});
}

void TrailRenderer::DrawWorld(const WorldDrawContext& ctx)
{
    if (points_.size() < 2)
        return;
    std::vector<Vector2> line;
    line.reserve(points_.size());
    for (const Point& p : points_)
        line.push_back(p.position);
    LineMesh::Build(line, startWidth, endWidth, colorGradient)
        .Draw(ctx, ctx.KeyFor(*this, transform().position().z), vertices_);
}

} // namespace engine
