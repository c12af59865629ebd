#pragma once

#include "platform/Component.h"

namespace engine {

// Fades and gates a whole subtree of UI: alpha multiplies into everything below, interactable
// false disables the buttons below, blocksRaycasts false lets the pointer pass through.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void DescribeFields(Fields& f) override;
};

} // namespace engine
