#pragma once

#include "platform/Component.h"

// Swings about the screen axis around the angle it starts at: maxRotation × sin(game time × speed).
class Pendulum : public engine::ComponentOf<Pendulum> {
public:
    float speed = 1.0f;
    float maxRotation = 90.0f; // degrees
    float initialRotationZ = 0.0f;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;
    // The swing's angle at a game time.
    float AngleAt(float gameTime) const;
};
