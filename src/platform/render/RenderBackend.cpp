/*
 * Classifies quads by checking that each side keeps one coordinate constant, within a tolerance in
 * pixels that absorbs rounding from transforms.
 */
#include "platform/render/RenderBackend.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kAlignEpsilon = 0.01f;
}

bool IsAxisAligned(const ScreenQuad& q)
{
    const auto& c = q.corners;
    return std::fabs(c[0].y - c[1].y) < kAlignEpsilon && std::fabs(c[3].y - c[2].y) < kAlignEpsilon &&
           std::fabs(c[0].x - c[3].x) < kAlignEpsilon && std::fabs(c[1].x - c[2].x) < kAlignEpsilon;
}

bool IsQuarterTurned(const ScreenQuad& q)
{
    const auto& c = q.corners;
    // The edge from corner 0 to 1 must run vertically here, as in (10, 0), (10, 20), (0, 20), (0,
    // 0).
    return std::fabs(c[0].x - c[1].x) < kAlignEpsilon && std::fabs(c[3].x - c[2].x) < kAlignEpsilon &&
           std::fabs(c[0].y - c[3].y) < kAlignEpsilon && std::fabs(c[1].y - c[2].y) < kAlignEpsilon;
}

} // namespace engine
