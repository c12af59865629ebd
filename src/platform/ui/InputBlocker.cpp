/*
 * Fills the rectangle with the blocker's colour, and draws nothing while its alpha is zero.
 */
#include "platform/ui/InputBlocker.h"

#include "platform/render/RenderColor.h"

namespace engine {

void InputBlocker::DrawUi(const UiDrawContext& ctx, const Rect& rect)
{
    const Color c = drawColor(ctx.alpha);
    if (c.a > 0)
        ctx.target.FillRect(ctx.ToPixels(rect), ToSdlColor(c));
}

} // namespace engine
