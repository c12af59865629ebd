#pragma once

#include "platform/Component.h"

// Stands still for `delay` seconds, then turns about the screen axis at a steady rate (a blade
// arm that starts late, so that its neighbours are out of step with it).
class RotatingDelay : public engine::ComponentOf<RotatingDelay> {
public:
    float speed = 1.0f; // degrees per frame at 60 frames per second; negative turns clockwise
    float timer = 0.0f;
    float delay = 1.0f;
    float speedMultiplier = 60.0f;

    void DescribeFields(engine::Fields& f) override;
    void Update() override;
};
