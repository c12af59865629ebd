#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiDrawContext.h"

namespace engine {

// Something a canvas draws and the pointer can hit: images, texts, blockers.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether the pointer stops at this element (and at the buttons above it).
    bool raycastTarget = true;

    void DescribeFields(Fields& f) override;

    // During the GUI pass (overlay canvases) or the render pass (world canvases), in the
    // element's rectangle; must not create or destroy objects.
    virtual void DrawUi(const UiDrawContext& ctx, const Rect& rect) = 0;

    // A button's state colour (pressed, disabled), multiplied into the drawn colour.
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    // The colour to draw with: own colour × state × the canvas groups' alpha.
    Color drawColor(float groupAlpha) const;

protected:
    Color stateTint_ = Color::white();
};

} // namespace engine
