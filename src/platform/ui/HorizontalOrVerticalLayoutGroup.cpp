/*
 * Places children one after another in a row or column with a single algorithm. Along, Across and
 * Make translate between x/y and the run's own directions, so vertical_ picks the axis and the
 * rest of the code is shared. Place first works out every child's size and the length of the run,
 * and only then sets positions, since alignment needs the total.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/Fields.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Reads a vector along the run (main) or across it.
float Along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
float Across(Vector2 v, bool vertical) { return vertical ? v.x : v.y; }
Vector2 Make(float along, float across, bool vertical)
{
    return vertical ? Vector2{across, along} : Vector2{along, across};
}

} // namespace

void HorizontalOrVerticalLayoutGroup::DescribeFields(Fields& f)
{
    LayoutGroup::DescribeFields(f);
    f("spacing", spacing);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const
{
    float along = 0, across = 0;
    // Sizes add up along the run, but across it the largest child decides.
    for (const auto* c : children) {
        along += Along(c->sizeDelta, vertical_);
        across = std::max(across, Across(c->sizeDelta, vertical_));
    }
    // One gap fewer than children; the empty case is separate because size() - 1 would wrap around
    // on an unsigned zero.
    along += spacing * float(children.empty() ? 0 : children.size() - 1);
    const Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return Make(along + Along(pad, vertical_), across + Across(pad, vertical_), vertical_);
}

void HorizontalOrVerticalLayoutGroup::Place(const std::vector<RectTransform*>& children, Vector2 box)
{
    if (children.empty())
        return;
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const float n = float(children.size());
    const float boxAlong = Along(box, vertical_), boxAcross = Across(box, vertical_);
    // Equal part after the gaps: a box of 320 with three children and spacing 10 gives (320 - 20)
    // / 3 = 100.
    const float share = (boxAlong - spacing * (n - 1)) / n;

    std::vector<Vector2> sizes;
    float total = 0;
    for (const auto* c : children) {
        // Expanding works only together with control; otherwise the child keeps its sizeDelta.
        const float along = controlAlong && expandAlong ? share : Along(c->sizeDelta, vertical_);
        const float across = controlAcross ? boxAcross : Across(c->sizeDelta, vertical_);
        sizes.push_back(Make(along, across, vertical_));
        total += along;
    }
    total += spacing * (n - 1);

    // Alignment: fraction of the free room before the run, and across it.
    const float hf = HorizontalFraction(childAlignment), vf = VerticalFraction(childAlignment);
    const float alongFraction = vertical_ ? vf : hf, acrossFraction = vertical_ ? hf : vf;
    // A box of 400 with a run of 320 and fraction 0.5 starts at 40. When the children share the
    // box equally no room is left, so alignment along the run has no effect.
    float pos = (boxAlong - total) * alongFraction;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float across = (boxAcross - Across(sizes[i], vertical_)) * acrossFraction;
        SetChild(*children[i], Make(pos, across, vertical_), sizes[i]);
        pos += Along(sizes[i], vertical_) + spacing;
    }
}

} // namespace engine
