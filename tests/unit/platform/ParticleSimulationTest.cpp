/*
 * Drives the particle simulation by hand with fixed steps and checks how many particles live and
 * how they move, fade and shrink. The settings are passed in at each step rather than kept by the
 * simulation, so a test can change them between steps. Births come from rates and bursts after
 * Play, or directly from Emit.
 */
#include "platform/effects/ParticleSimulation.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Fifty steps make one second, which the step counts below rely on.
constexpr float kDt = 0.02f;
const Vector3 kUp{0, 1, 0};

void StepFor(ParticleSimulation& sim, const ParticleSettings& s, int steps, Vector3 origin = {})
{
    for (int i = 0; i < steps; ++i)
        sim.Step(s, kDt, origin, kUp);
}

} // namespace

TEST(ParticleCounts, RateOverTimeBirthsTheRightNumberAndLifetimeEndsThem)
{
    ParticleSettings s;
    s.rateOverTime = 50;
    s.startLifetime = 1.0f;
    ParticleSimulation sim;
    sim.Play();
    StepFor(sim, s, 25); // 0.5 s at 50 a second
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 25, 1);
    StepFor(sim, s, 100); // steady state: a second's worth alive
    // After 125 steps, or 2.5 s, births and deaths balance: 50 a second times a lifetime of 1 s.
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 50, 2);
    sim.Stop(false);
    // 51 steps are 1.02 s, just past the lifetime, so even the youngest particle has aged out.
    StepFor(sim, s, 51);
    EXPECT_TRUE(sim.particles().empty());
    EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleCounts, BurstsOncePerCycleAndNeverBeyondTheMaximum)
{
    ParticleSettings s;
    s.rateOverTime = 0;
    s.duration = 1;
    s.looping = true;
    // Longer than the simulated time, so nothing dies and the size of the list is the total of
    // births.
    s.startLifetime = 10.0f;
    s.bursts = {{0.0f, 30}, {0.5f, 5}};
    ParticleSimulation sim;
    sim.Play();
    StepFor(sim, s, 1);
    EXPECT_EQ(sim.particles().size(), 30u);
    StepFor(sim, s, 50); // 1.02 s: the second burst came at 0.5, the next cycle's first at 1.0
    // 30 at 0, 5 at 0.5 and 30 at 1.0 make 65.
    EXPECT_EQ(sim.particles().size(), 65u);

    s.maxParticles = 80;
    // The burst at 1.5 brings the count to 70, and of the 30 due at 2.0 only 10 still fit.
    StepFor(sim, s, 200);
    EXPECT_EQ(sim.particles().size(), 80u);

    ParticleSettings once = s;
    once.looping = false;
    ParticleSimulation single;
    single.Play();
    StepFor(single, once, 200);
    EXPECT_EQ(single.particles().size(), 35u) << "one cycle only";
    EXPECT_FALSE(single.isEmitting());
    single.Clear();
    single.Play(); // a spent one-shot effect played again bursts again
    StepFor(single, once, 1);
    EXPECT_EQ(single.particles().size(), 30u);

    // A cycle that wraps exactly onto its start bursts once, not twice.
    ParticleSettings halves = once;
    halves.looping = true;
    halves.bursts = {{0.0f, 1}};
    ParticleSimulation exact;
    exact.Play();
    // Steps of 0.5 are exact in binary, so the clock lands on the cycle's end itself rather than
    // near it.
    for (int i = 0; i < 3; ++i)
        exact.Step(halves, 0.5f, {}, kUp);
    EXPECT_EQ(exact.particles().size(), 2u) << "bursts at 0 and at 1.0 within one and a half seconds";
}

TEST(ParticleCounts, RateOverDistanceFollowsTheEmitter)
{
    ParticleSettings s;
    s.rateOverTime = 0;
    s.rateOverDistance = 10;
    s.startLifetime = 100.0f;
    ParticleSimulation sim;
    sim.Play();
    // The first pass has i = 0 and only places the emitter; the 50 moves after it cover 5 units,
    // and 10 a unit gives 50.
    for (int i = 0; i <= 50; ++i)
        sim.Step(s, kDt, {i * 0.1f, 0, 0}, kUp); // 5 units
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 50, 1);
    for (int i = 0; i < 50; ++i)
        sim.Step(s, kDt, {5, 0, 0}, kUp); // standing still
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 50, 1);
    // Starts at x = 5, where the emitter last stood, so there is no jump to account for.
    for (int i = 0; i < 50; ++i)
        sim.Step(s, kDt, {5 + i * 0.1f, 0, 0}, kUp, 1, 0); // multiplier 0: moving without trail
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 50, 1);
}

TEST(ParticleMotion, SpeedGravitySpreadAndColourOverLife)
{
    ParticleSettings s;
    s.startSpeed = 4.0f;
    s.spreadAngle = 0;
    s.gravityModifier = 1;
    s.startLifetime = 2.0f;
    s.startColor = Color(1, 0.5f, 0, 1);
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::Fade(Color::white(), 1, 0);
    s.endSizeMultiplier = 0;
    s.startSize = 0.4f;
    ParticleSimulation sim;
    // Emit makes the particle at once, without Play, so the steps below only age and move it.
    sim.Emit(s, 1, {2, 3, 0}, kUp);
    StepFor(sim, s, 50); // 1 s
    const Particle& p = sim.particles().at(0);
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 4 - 9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, 3 + 4 - 9.81f / 2, 0.15f); // stepped, so a little off the exact arc
    const Color c = ParticleSimulation::ColorOf(s, p);
    // At 1 s of a 2 s life the fade gives alpha 0.5, green is the start colour's 0.5 times white,
    // and the size is halfway from 0.4 to 0.
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    EXPECT_NEAR(ParticleSimulation::SizeOf(s, p), 0.2f, 1e-4f);

    ParticleSettings wide;
    wide.spreadAngle = 30;
    wide.startSpeed = {1.0f, 3.0f};
    ParticleSimulation fan(7);
    fan.Emit(wide, 200, {}, kUp);
    for (const Particle& q : fan.particles()) {
        // The angle from straight up; the absolute x folds left and right together, so one bound
        // covers both sides.
        const float angle = std::atan2(std::abs(q.velocity.x), q.velocity.y) * Mathf::Rad2Deg;
        ASSERT_LE(angle, 30.01f);
        ASSERT_GE(q.velocity.magnitude(), 0.999f);
        ASSERT_LE(q.velocity.magnitude(), 3.001f);
    }
}
