/*
 * Times the per-frame cost of five engine systems one by one: audio filtering, particles, animator
 * state machines, line meshing and tweens. Each benchmark builds its inputs before the timed loop,
 * so the figure covers the repeated work and not the setup. State carries over from one iteration
 * to the next where the system itself keeps some, as frames do in play. Results go through
 * DoNotOptimize so that the compiler can't drop the work as unused.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/effects/LineMesh.h"
#include "platform/effects/ParticleSimulation.h"
#include "platform/tween/TweenRunner.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;

namespace {

// One mixer buffer (1024 stereo frames) through the muffling filter: the audio thread's share.
void BM_LowPassMixBuffer(benchmark::State& state)
{
    std::vector<std::int16_t> buffer(2048);
    // The amplitude of 8000 stays well inside the 16-bit range, so the cast can't overflow.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
    LowPassFilter lp(44100, 1500);
    for (auto _ : state) {
        lp.Process(buffer.data(), 1024, 2);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_LowPassMixBuffer);

// A frame of a busy effect: the given number of live particles aged, moved and replaced.
void BM_ParticleStep(benchmark::State& state)
{
    ParticleSettings s;
    s.startLifetime = 1.0f;
    s.rateOverTime = static_cast<float>(state.range(0));
    // The cap is twice the expected population, so it doesn't hold back emission: at 200 per
    // second and a lifetime of 1 second about 200 live, against a cap of 400.
    s.maxParticles = static_cast<int>(state.range(0)) * 2;
    s.gravityModifier = 0.5f;
    s.colorOverLifetimeEnabled = true;
    s.colorOverLifetime = Gradient::Fade(Color::white(), 1, 0);
    ParticleSimulation sim;
    sim.Play();
    // 120 steps of 1/60 are two seconds, twice the lifetime, so births and deaths balance before
    // timing starts.
    for (int i = 0; i < 120; ++i)
        sim.Step(s, 1.0f / 60, {}, {0, 1, 0});
    for (auto _ : state) {
        sim.Step(s, 1.0f / 60, {}, {0, 1, 0});
        // Summing the alphas uses every colour result, which keeps the gradient evaluation in the
        // measured work.
        float alpha = 0;
        for (const Particle& p : sim.particles())
            alpha += ParticleSimulation::ColorOf(s, p).a;
        benchmark::DoNotOptimize(alpha);
    }
    state.counters["particles"] = static_cast<double>(sim.particles().size());
}
BENCHMARK(BM_ParticleStep)->Arg(200)->Arg(1000);

// Animators of a full screen of enemies and coins, one frame each.
void BM_AnimatorStateMachines(benchmark::State& state)
{
    auto c = AnimatorController::FromJson("Enemy", nlohmann::json::parse(R"({
      "parameters": [{"name": "CanSeePlayer", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
      "states": [
        {"name": "Idle", "frames": ["a", "b", "c", "d"], "fps": 8},
        {"name": "Aim", "frames": ["e", "f", "g", "h"], "fps": 12, "events": [{"frame": 3, "function": "FireBullet"}]},
        {"name": "Hurt", "frames": ["i"], "fps": 8, "loop": false}],
      "transitions": [
        {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "CanSeePlayer"}]},
        {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "CanSeePlayer", "mode": "ifNot"}]},
        {"from": "Any", "to": "Hurt", "conditions": [{"parameter": "Hit"}]},
        {"from": "Hurt", "to": "Idle"}]})"));
    std::vector<AnimatorStateMachine> machines(static_cast<std::size_t>(state.range(0)), AnimatorStateMachine(c));
    std::vector<const AnimationEvent*> events;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < machines.size(); ++i) {
            // The integer division flips the flag every 30 frames, and adding i puts neighbours in
            // opposite phase: in frames 1 to 29 even machines get true, in frames 30 to 59 odd
            // ones do. Transitions thus keep happening in both directions.
            machines[i].SetBool("CanSeePlayer", ((frame / 30) + i) % 2 == 0);
            // Clearing for each machine keeps the list from growing over the run while its
            // capacity is reused.
            events.clear();
            machines[i].Update(1.0f / 60, events);
        }
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(BM_AnimatorStateMachines)->Arg(500);

// The aiming line and a long trail, meshed once a frame.
void BM_LineMesh(benchmark::State& state)
{
    std::vector<Vector2> points;
    for (int i = 0; i < state.range(0); ++i)
        points.push_back({std::sin(i * 0.1f) * 3, i * 0.05f});
    const Gradient g = Gradient::Fade(Color(0.15f, 0.9f, 1), 1, 0.15f);
    for (auto _ : state)
        benchmark::DoNotOptimize(LineMesh::Build(points, 0.2f, 0.0f, g).vertices.data());
}
BENCHMARK(BM_LineMesh)->Arg(2)->Arg(60);

// A screen's worth of running tweens (fades, pulses, bobbing).
void BM_Tweens(benchmark::State& state)
{
    TweenRunner runner;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    // The lambdas hold references to the elements, so the vector must not be resized after this
    // loop. The huge duration keeps the tweens running throughout the measurement.
    for (float& v : values)
        runner.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1e9f);
    for (auto _ : state)
        runner.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweens)->Arg(100);

} // namespace
