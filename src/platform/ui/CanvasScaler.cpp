/*
 * Computes a canvas scale from the screen size and the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/Fields.h"

#include <cmath>

namespace engine {

void CanvasScaler::DescribeFields(Fields& f)
{
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(float w, float h) const
{
    // The logarithms below need positive ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return 1;
    // A screen twice the reference width and equal in height gives logs 1 and 0; at match 0.5 the
    // scale is 2 to the power 0.5, about 1.41.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

} // namespace engine
