/*
 * Combines the colour factors for drawing: own alpha 1, tint alpha 0.5 and group alpha 0.5 give
 * 0.25.
 */
#include "platform/ui/Graphic.h"

#include "platform/Fields.h"
#include "platform/render/RenderColor.h"

namespace engine {

void Graphic::DescribeFields(Fields& f)
{
    f("color", color);
    f("raycastTarget", raycastTarget);
}

Color Graphic::drawColor(float groupAlpha) const
{
    Color c = Multiply(color, stateTint_);
    c.a *= groupAlpha;
    return c;
}

} // namespace engine
