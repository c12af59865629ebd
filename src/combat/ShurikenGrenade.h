#pragma once

#include "combat/Shuriken.h"
#include "platform/Task.h"
#include "platform/physics/PhysicsTypes.h"

#include <string>

// A shuriken that explodes: by itself a few seconds after the throw, at once on touching an enemy,
// or shortly after a neighbour's blast reaches it. The blast kills every enemy in its radius,
// credited to the thrower, and sets off the other grenades in it. Walls do not stop it.
class ShurikenGrenade : public engine::ComponentOf<ShurikenGrenade, Shuriken> {
public:
    // The blast's picture stays this long.
    static constexpr float EXPLOSION_EFFECT_SECONDS = 0.6f;

    bool explodeOnCollision = true;
    float lifetime = 5.0f;
    float lifetimeVariance = 0.5f;
    float chainReactionTime = 0.2f;
    float chainReactionTimeVariance = 0.1f;
    float explosionRadius = 5.0f;
    std::string explodeFx; // effect template created at the blast
    std::vector<Enemy::Clip> explodeSFX;
    engine::LayerMask explosionMask = 0; // "Enemy" and "Projectile", set when created
    bool exploded = false;               // the blast is done or scheduled

    void DescribeFields(engine::Fields& f) override;

    // Explodes now, unless it already has or is about to.
    void Explode();
    // Explodes after the chain reaction's short delay, unless it already has or is about to.
    void ChainReaction();
    // The blast itself: effect, sound, kills and chained grenades; then the grenade is gone.
    void PerformExplosion();

    // When created: picks the layers the blast reaches.
    void Awake() override;
    // The first frame: lights the fuse, unless something set it off already.
    void Start() override;
    // An enemy touched sets it off; anything else is flown through.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // The first call wins: the blast is done or scheduled once, and the fuse is put out.
    bool ClaimExplosion();
    engine::Task After(float seconds, void (ShurikenGrenade::*then)());
    void CreateExplosionEffect();
    void HitEverythingInRadius();

    engine::TaskId scheduledExplosion_ = 0; // 0: none
};
