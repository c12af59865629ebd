#pragma once

#include "combat/Enemy.h"

// A ranged enemy's shot: a small trigger body tagged "Bullet". Walls, floors and ceilings stop
// it; it passes through enemies (who die of it) and the character removes it itself.
class Bullet : public engine::ComponentOf<Bullet> {
public:
    // A shot that leaves the shaft without touching anything is gone after this long.
    static constexpr float LIFETIME_S = 3.0f;
    std::vector<Enemy::Clip> hitSFX;

    void Start() override;

    void DescribeFields(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
