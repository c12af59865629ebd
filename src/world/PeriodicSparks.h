#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
} // namespace engine

// A broken cable end that spits a burst of sparks, with a crackle, every few seconds.
class PeriodicSparks : public engine::ComponentOf<PeriodicSparks> {
public:
    float timer = 0.0f;
    float sparkrate = 2.0f; // seconds between bursts
    std::vector<std::shared_ptr<engine::AudioClip>> sparkSound;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::ParticleSystem> particles_;
    engine::Handle<engine::AudioSource> audio_;
};
