#pragma once

#include "platform/Math.h"
#include "platform/effects/Gradient.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {

class Fields;

// A value drawn between two bounds each time a particle is born; written as a number or as
// [min, max] in files.
struct ParticleRange {
    float min = 0;
    float max = 0;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};
void to_json(nlohmann::json& j, const ParticleRange& r);
void from_json(const nlohmann::json& j, ParticleRange& r);

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int count = 10;
    void DescribeFields(Fields& f);
};

// How a system emits and moves its particles: the authored part of a ParticleSystem.
struct ParticleSettings {
    float duration = 5; // one cycle of emission
    bool looping = true;
    ParticleRange startLifetime{1.0f};
    ParticleRange startSpeed{2.0f};
    ParticleRange startSize{0.2f};
    Color startColor = Color::white();
    float gravityModifier = 0;  // times 9.81 downwards
    float rateOverTime = 10;    // particles a second
    float rateOverDistance = 0; // particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Vector3 direction{0, 1, 0}; // the emitter's local direction of travel
    float spreadAngle = 25;     // degrees either side of the direction
    float radius = 0;           // particles are born within this distance of the emitter
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    float endSizeMultiplier = 1; // size at the end of life, as a fraction of the start size
    bool worldSpace = true;      // false: particles move with the emitter
    bool prewarm = false;        // a looping system starts as if it had run a whole cycle

    void DescribeFields(Fields& f);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();

    float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

// Births, motion and deaths of particles, without drawing: stepped with the emitter's pose.
// Positions are world positions (or local ones without worldSpace); directions come in already
// turned into the space the particles live in.
class ParticleSimulation {
public:
    explicit ParticleSimulation(std::uint32_t seed = 1) : random_(seed) {}

    void Play();           // starts a new cycle, unless one is under way
    void Stop(bool clear); // no more births; with clear, the living go too
    void Clear() { particles_.clear(); }
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }

    // Births `count` particles at once at the emitter.
    void Emit(const ParticleSettings& s, int count, Vector3 origin, Vector3 direction);

    // Advances by dt: ages and moves the living, then births by time, bursts and distance.
    // `origin` is where particles are born now and `direction` where they head, in the space the
    // particles live in; `travelPoint` is the emitter's world position, whose movement drives the
    // births by distance (the origin when not given).
    void Step(const ParticleSettings& s, float dt, Vector3 origin, Vector3 direction, float rateOverTimeMultiplier = 1,
              float rateOverDistanceMultiplier = 1, std::optional<Vector3> travelPoint = std::nullopt);

    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // The colour and size of a particle now.
    static Color ColorOf(const ParticleSettings& s, const Particle& p);
    static float SizeOf(const ParticleSettings& s, const Particle& p);

private:
    float Pick(const ParticleRange& r);
    void Birth(const ParticleSettings& s, Vector3 origin, Vector3 direction);

    std::mt19937 random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool freshCycle_ = false; // Play started a cycle that has not stepped yet
    float time_ = 0;          // seconds into the current cycle
    float owedByTime_ = 0;    // fractional births carried to the next step
    float owedByDistance_ = 0;
    bool hasLastTravelPoint_ = false;
    Vector3 lastTravelPoint_;
};

} // namespace engine
