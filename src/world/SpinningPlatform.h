#pragma once

#include "platform/Component.h"

// A spiked bar turning about its centre at a steady rate.
class SpinningPlatform : public engine::ComponentOf<SpinningPlatform> {
public:
    enum class Direction : int { CLOCKWISE = 0, ANTICLOCKWISE = 1 };

    float speed = 1.0f; // degrees per frame at 60 frames per second
    float speedMultiplier = 60.0f;
    Direction direction = Direction::CLOCKWISE;

    void DescribeFields(engine::Fields& f) override;
    // First frame: the bar is a hazard by its tag.
    void Start() override;
    void Update() override;
};

// Turns a transform about the screen axis by `degrees` (counter-clockwise when positive).
void RotateAboutScreenAxis(engine::Transform& t, float degrees);
