#pragma once

#include "platform/Component.h"

// Puts the title over the view's upper part, whatever the screen's shape: the view is sized to the
// screen first, then the canvas goes to its horizontal centre, high above the middle.
class TitleCanvas : public engine::ComponentOf<TitleCanvas> {
public:
    static constexpr float HEIGHT_IN_HALF_VIEWS = 1.55f;

    void Awake() override;
};
