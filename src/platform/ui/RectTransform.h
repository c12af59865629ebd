#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas;

// Places a UI element inside its parent's rectangle. The anchors are fractions of the parent
// rectangle (equal anchors pin a point, unequal ones stretch); sizeDelta is the size beyond the
// anchors' span; anchoredPosition moves the pivot from the anchors' reference point. Units are the
// canvas's (reference pixels under a scaler), y up.
class RectTransform : public ComponentOf<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    void DescribeFields(Fields& f) override;

    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // ---- results of the UI's layout pass (canvas units, scales along the chain applied) --------
    // The element's rectangle on its canvas, as of the last layout pass.
    const Rect& rect() const { return canvasRect_; }
    // The product of the local scales from the canvas down to this element.
    float scale() const { return scale_; }
    // The size in the parent's units, before scaling (what layout groups arrange).
    Vector2 size() const { return size_; }
    bool Contains(Vector2 canvasPoint) const { return canvasRect_.Contains(canvasPoint); }

    // Computes this element's rectangle from its parent's. Called by the layout pass.
    void Place(const Rect& parentRect, float parentScale);
    // For elements laid out by something else (blockers, root canvases).
    void SetComputed(const Rect& rect, float scale);

private:
    Rect canvasRect_{};
    Vector2 size_{};
    float scale_ = 1;
};

} // namespace engine
