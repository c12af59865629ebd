#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace engine {
class ParticleSystem;
class RectTransform;
} // namespace engine

// Small presentation pieces of the character and the scenery.

// Buzzes the device once when it appears (a heavy landing, a blast).
class Vibrate : public engine::ComponentOf<Vibrate> {
public:
    void Start() override;
};

// A puff of particles each time its object is switched off: the character's boost effect is
// switched off at every launch.
class PlayParticleEffectOnJump : public engine::ComponentOf<PlayParticleEffectOnJump> {
public:
    engine::Handle<engine::ParticleSystem> particleSystem;
    int particlesToEmit = 10;

    void DescribeFields(engine::Fields& f) override;
    void OnDisable() override;
};

// Two trails, one for each way the object moves along x: the one behind it emits.
class ToggleParticleEmissionBasedOnXVelocity : public engine::ComponentOf<ToggleParticleEmissionBasedOnXVelocity> {
public:
    engine::Handle<engine::ParticleSystem> positiveX;
    engine::Handle<engine::ParticleSystem> negativeX;
    float rateWhenActive = 1.0f;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 prevPos_{};
};

// Keeps a piece of interface over a thing in the world.
class UIFollow : public engine::ComponentOf<UIFollow> {
public:
    engine::Handle<engine::RectTransform> target;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::RectTransform> t_;
};
