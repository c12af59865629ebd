/*
 * Collects the children, takes padding off the box, and leaves measuring and placing to
 * PreferredSize and Place. FitSize writes the sizeDelta that the element's rectangle is then
 * computed from, while ArrangeChildren reads the computed size, so their order matters.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void RectOffset::DescribeFields(Fields& f)
{
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
}

void LayoutGroup::DescribeFields(Fields& f)
{
    f("padding", padding);
    f("childAlignment", childAlignment);
    f("fitWidth", fitWidth);
    f("fitHeight", fitHeight);
}

std::vector<RectTransform*> LayoutGroup::ArrangedChildren() const
{
    std::vector<RectTransform*> children;
    // Children keep their transform order; inactive ones and those without a RectTransform take no
    // space.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>())
                children.push_back(rt);
    return children;
}

void LayoutGroup::FitSize(RectTransform& self)
{
    if (!fitWidth && !fitHeight)
        return;
    const Vector2 want = PreferredSize(ArrangedChildren());
    if (fitWidth)
        self.sizeDelta.x = want.x;
    if (fitHeight)
        self.sizeDelta.y = want.y;
}

void LayoutGroup::ArrangeChildren(const RectTransform& self)
{
    Place(ArrangedChildren(),
          {self.size().x - padding.left - padding.right, self.size().y - padding.top - padding.bottom});
}

void LayoutGroup::SetChild(RectTransform& child, Vector2 topLeft, Vector2 size) const
{
    // With equal anchors sizeDelta alone is the size. Canvas y points up, hence the negated y:
    // padding 10, a corner at (0, 0), size 100 by 40 and a centred pivot give (60, -30).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {padding.left + topLeft.x + child.pivot.x * size.x,
                              -(padding.top + topLeft.y + (1 - child.pivot.y) * size.y)};
}

} // namespace engine
