#pragma once

#include "platform/effects/ParticleSimulation.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

#include <vector>

namespace engine {

// Emits, moves and draws particles: bursts, a rate over time and over the distance the object
// moves, start colour, size and speed, gravity, lifetime and colour over life. Steps in game
// time after Update (so it follows its object's final position of the frame's logic); each
// particle is the sprite (or a plain square without one) tinted with its colour.
class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
public:
    ParticleSettings main;
    SpriteRef sprite;
    bool playOnAwake = true;
    std::uint32_t randomSeed = 0; // 0: a seed of its own, drawn when it wakes
    // Scales the authored rates at run time (the emission switches of the game's effects).
    float rateOverTimeMultiplier = 1;
    float rateOverDistanceMultiplier = 1;

    void DescribeFields(Fields& f) override;

    // When created: seeds its randomness. When enabled: plays if playOnAwake. When disabled:
    // stops and clears.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // After Update: the particles move and are born.
    void LateUpdate() override;
    void DrawWorld(const WorldDrawContext& ctx) override;

    void Play() { simulation_.Play(); }
    void Stop(bool clear = false) { simulation_.Stop(clear); }
    void Clear() { simulation_.Clear(); }
    void Emit(int count);
    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isEmitting() const { return simulation_.isEmitting(); }
    int particleCount() const { return static_cast<int>(simulation_.particles().size()); }
    // The living particles, to read or recolour (a new start colour for those alive).
    std::vector<Particle>& particles() { return simulation_.particles(); }

private:
    Vector3 Origin() const;
    Vector3 Direction() const;

    ParticleSimulation simulation_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
