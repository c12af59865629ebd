/*
 * Turns anchors, pivot and offsets into a rectangle on the canvas. Place derives it from the
 * parent's rectangle and scale, so a parent must be placed before its children; SetComputed stores
 * a given rectangle instead and works the size back from it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace engine {

void RectTransform::DescribeFields(Fields& f)
{
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

void RectTransform::StretchToParent()
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    // sizeDelta counts beyond the anchors' span, so the default 100 would overhang the parent.
    sizeDelta = {};
}

void RectTransform::Place(const Rect& parent, float parentScale)
{
    // Work in the parent's unscaled units, then map onto the canvas.
    const float pw = parentScale != 0 ? parent.width / parentScale : 0;
    const float ph = parentScale != 0 ? parent.height / parentScale : 0;
    // A parent width of 400 at scale 2 is 200 units; anchors 0 and 1 with sizeDelta -20 give 180,
    // which is 360 on the canvas at local scale 1.
    size_ = {(anchorMax.x - anchorMin.x) * pw + sizeDelta.x, (anchorMax.y - anchorMin.y) * ph + sizeDelta.y};
    const Vector2 anchorLo{anchorMin.x * pw, anchorMin.y * ph};
    const Vector2 anchorHi{anchorMax.x * pw, anchorMax.y * ph};
    const Vector2 pivotLocal{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot.x + anchoredPosition.x,
                             anchorLo.y + (anchorHi.y - anchorLo.y) * pivot.y + anchoredPosition.y};
    const Vector3 local = transform().localScale();
    scale_ = parentScale * local.x;
    const float scaleY = parentScale * local.y;
    const Vector2 pivotCanvas{parent.x + pivotLocal.x * parentScale, parent.y + pivotLocal.y * parentScale};
    // Extends from the pivot, so local scale grows the element around that point.
    canvasRect_ = {pivotCanvas.x - pivot.x * size_.x * scale_, pivotCanvas.y - pivot.y * size_.y * scaleY,
                   size_.x * scale_, size_.y * scaleY};
}

void RectTransform::SetComputed(const Rect& rect, float scale)
{
    canvasRect_ = rect;
    scale_ = scale;
    // A zero scale gives a zero size instead of a division by zero.
    size_ = {scale != 0 ? rect.width / scale : 0, scale != 0 ? rect.height / scale : 0};
}

} // namespace engine
