#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(false) {}
};

} // namespace engine
