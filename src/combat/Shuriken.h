#pragma once

#include "combat/Enemy.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

class PlayerController;

// A thrown blade: a trigger body tagged "Projectile" that spins as it flies and breaks on the
// first wall, floor, ceiling or enemy it touches. The enemy's own rule kills the enemy and credits
// the thrower.
class Shuriken : public engine::ComponentOf<Shuriken> {
public:
    // A blade that finds nothing to break on (a shaft whose floors have already been removed
    // below the view) is gone after this long: far out of sight at any speed it is thrown with.
    static constexpr float MAX_FLIGHT_SECONDS = 10.0f;

    engine::Handle<engine::Rigidbody2D> rb;
    float velocity = 15.0f;
    float rotationRate = 20.0f; // degrees per frame: the spin is part of the look, not the motion
    float scaleRate = 0.0f;     // growth of the uniform scale per second
    std::vector<Enemy::Clip> wallHitSFX;
    std::vector<Enemy::Clip> enemyHitSFX;
    bool destroyOnCollision = true;
    engine::Handle<PlayerController> FiredBy;

    void DescribeFields(engine::Fields& f) override;

    // Sends it flying along `directionToTarget` (a unit vector) at `velocity`, its art turned to
    // face that way.
    void Fire(engine::Vector3 directionToTarget);
    // The counter-clockwise angle in degrees, 0 to 360, that turns `from` onto `to`.
    static float CalculateShurikenAngle(engine::Vector3 from, engine::Vector3 to);
    // Removes the blade, when it breaks on contact; it leaves the physics at once, so it cannot
    // touch anything else in the same step.
    void DestroyOnCollision();

    // The first frame: limits the flight time.
    void Start() override;
    // Every frame: spins and grows.
    void Update() override;
    // A wall, floor, ceiling or enemy breaks it.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    engine::Rigidbody2D* Body();
    void PlayRandomSound(const std::vector<Enemy::Clip>& clips) const;
};
