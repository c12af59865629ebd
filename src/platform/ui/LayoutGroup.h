#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void DescribeFields(Fields& f);
};

// Arranges the active children of its element. The UI's layout pass calls it on the way down, so
// children are placed before their own rectangles are computed. With fitWidth / fitHeight the
// element also takes the size its children need (scroll contents that grow with their items).
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    void DescribeFields(Fields& f) override;

    // Before the element's own rectangle is computed: takes the children's size when fitting.
    void FitSize(RectTransform& self);
    // After it: sets the children's anchors (top-left), positions and sizes.
    void ArrangeChildren(const RectTransform& self);

protected:
    std::vector<RectTransform*> ArrangedChildren() const;
    // The size the children need, padding included.
    virtual Vector2 PreferredSize(const std::vector<RectTransform*>& children) const = 0;
    // Places the children in a content box of the given size (padding already applied by the base).
    virtual void Place(const std::vector<RectTransform*>& children, Vector2 box) = 0;

    // Puts a child's top-left corner at `topLeft` (from the box's top-left, y down) with a size.
    void SetChild(RectTransform& child, Vector2 topLeft, Vector2 size) const;
};

} // namespace engine
