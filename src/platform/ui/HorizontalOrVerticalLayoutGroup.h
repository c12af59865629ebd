#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, spacing apart, the run aligned by childAlignment. With
// childControlWidth / childControlHeight the group sets that size: the box's full extent across the
// run, or an equal share along it when childForceExpand is set.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void DescribeFields(Fields& f) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    Vector2 PreferredSize(const std::vector<RectTransform*>& children) const override;
    void Place(const std::vector<RectTransform*>& children, Vector2 box) override;

private:
    bool vertical_;
};

} // namespace engine
