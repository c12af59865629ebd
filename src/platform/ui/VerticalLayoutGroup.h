#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>(true) {}
};

} // namespace engine
