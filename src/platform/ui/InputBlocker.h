#pragma once

#include "platform/ui/Graphic.h"

namespace engine {

// Covers its whole canvas, whatever its anchors, and swallows every press while active: the
// front end switches one on around ads, cloud requests and transitions. Transparent unless given
// a colour (a dimmed backdrop).
class InputBlocker : public ComponentOf<InputBlocker, Graphic> {
public:
    InputBlocker() { color = Color::clear(); }
    void DrawUi(const UiDrawContext& ctx, const Rect& rect) override;
};

} // namespace engine
