#pragma once

#include "platform/Component.h"

// A spiked block sliding along x or y at a steady speed, turning back at every wall, floor or
// ceiling it meets (at most once per cool-down), or vanishing there when it does not bounce (a
// launcher's spike ball).
class MovingPlatform : public engine::ComponentOf<MovingPlatform> {
public:
    enum class Direction : int { HORIZONTAL = 0, VERTICAL = 1 };

    float speed = 0.01f; // units per frame at 60 frames per second
    float speedMultiplier = 60.0f;
    float bounceCooldown = 0.05f;
    float currentBounceCooldown = 0.0f;
    float movementStartDelay = 0.2f;
    bool willBounce = true;
    Direction direction = Direction::HORIZONTAL;

    void DescribeFields(engine::Fields& f) override;
    // First frame: the block is a hazard by its tag.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
