/*
 * Runs particles from random birth to removal. Play opens a cycle and Step does the rest: it ages
 * and moves the living, removes the expired and, while emitting, adds births from bursts, time and
 * distance, which all pass through Emit and Birth. One generator serves the random draws, so the
 * order of draws matters: the same seed, settings and calls repeat the same effect.
 */
#include "platform/effects/ParticleSimulation.h"

#include "platform/Fields.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>

namespace engine {

void to_json(nlohmann::json& j, const ParticleRange& r)
{
    j = r.min == r.max ? nlohmann::json(r.min) : nlohmann::json::array({r.min, r.max});
}

void from_json(const nlohmann::json& j, ParticleRange& r)
{
    // An array needs two entries, as at() throws on a shorter one; further entries are ignored.
    if (j.is_array())
        r = {j.at(0).get<float>(), j.at(1).get<float>()};
    else
        r = ParticleRange(j.get<float>());
}

void ParticleBurst::DescribeFields(Fields& f)
{
    f("time", time);
    f("count", count);
}

void ParticleSettings::DescribeFields(Fields& f)
{
    f("duration", duration);
    f("looping", looping);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravityModifier", gravityModifier);
    f("rateOverTime", rateOverTime);
    f("rateOverDistance", rateOverDistance);
    f("bursts", bursts);
    f("maxParticles", maxParticles);
    f("direction", direction);
    f("spreadAngle", spreadAngle);
    f("radius", radius);
    f("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
    f("colorOverLifetime", colorOverLifetime);
    f("endSizeMultiplier", endSizeMultiplier);
    f("worldSpace", worldSpace);
    f("prewarm", prewarm);
}

void ParticleSimulation::Play()
{
    if (emitting_)
        return;
    // A new cycle from its start, whether the last one was stopped or ran out.
    emitting_ = true;
    freshCycle_ = true;
    time_ = 0;
    owedByTime_ = owedByDistance_ = 0;
    // Forgetting the last point keeps travel made while stopped from being paid out in births.
    hasLastTravelPoint_ = false;
}

void ParticleSimulation::Stop(bool clear)
{
    emitting_ = false;
    time_ = 0;
    owedByTime_ = owedByDistance_ = 0;
    if (clear)
        particles_.clear();
}

float ParticleSimulation::Pick(const ParticleRange& r)
{
    // Equal bounds take no draw from the generator; reversed bounds are put in order, as the
    // distribution requires.
    if (r.min == r.max)
        return r.min;
    return std::uniform_real_distribution<float>(std::min(r.min, r.max), std::max(r.min, r.max))(random_);
}

void ParticleSimulation::Birth(const ParticleSettings& s, Vector3 origin, Vector3 direction)
{
    if (static_cast<int>(particles_.size()) >= s.maxParticles)
        return;
    // A direction within the spread, turned in the screen plane.
    const float spread = Mathf::Deg2Rad * s.spreadAngle;
    const float turn = spread > 0 ? std::uniform_real_distribution<float>(-spread, spread)(random_) : 0.0f;
    const Vector2 d = Vector2{direction.x, direction.y}.normalized();
    const Vector2 dir{d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn)};

    Particle p;
    p.position = origin;
    if (s.radius > 0) {
        const float a = std::uniform_real_distribution<float>(0, 2 * Mathf::PI)(random_);
        // The root spreads births evenly over the disc: a draw of 0.25 gives half the radius,
        // which encloses a quarter of the area.
        const float r = s.radius * std::sqrt(std::uniform_real_distribution<float>(0, 1)(random_));
        p.position += Vector3{r * std::cos(a), r * std::sin(a), 0};
    }
    p.velocity = Vector3{dir.x, dir.y, 0} * Pick(s.startSpeed);
    p.lifetime = std::max(0.001f, Pick(s.startLifetime));
    p.startSize = Pick(s.startSize);
    p.startColor = s.startColor;
    particles_.push_back(p);
}

void ParticleSimulation::Emit(const ParticleSettings& s, int count, Vector3 origin, Vector3 direction)
{
    for (int i = 0; i < count; ++i)
        Birth(s, origin, direction);
}

void ParticleSimulation::Step(const ParticleSettings& s, float dt, Vector3 origin, Vector3 direction,
                              float rateOverTimeMultiplier, float rateOverDistanceMultiplier,
                              std::optional<Vector3> travelPoint)
{
    if (dt < 0)
        dt = 0;
    // The living first, so particles born this step start where the emitter is.
    const float fall = -9.81f * s.gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Stopping ends births but not motion: particles already born have been moved above.
    if (!emitting_)
        return;

    const float before = time_;
    time_ += dt;
    for (const ParticleBurst& b : s.bursts) {
        // Bursts fire once per cycle, when the cycle's clock passes their time.
        const float cycle = s.duration > 0 ? s.duration : 1;
        // The step covers times after before, up to and including time_, so a burst on the border
        // fires once. With a cycle of 5, a step from 4.9 to 5.1 fires a burst of time 0 through
        // start = 5. The first step after Play also counts its own start, or a burst at 0 would be
        // missed.
        for (float start = std::floor(before / cycle) * cycle; start <= time_; start += cycle) {
            const float at = start + b.time;
            if ((at > before || (freshCycle_ && at == before)) && at <= time_ && (s.looping || start == 0))
                Emit(s, b.count, origin, direction);
        }
    }

    freshCycle_ = false;

    // Births are whole particles. At 10 a second and a dt of 0.25, 2.5 are owed: 2 are born and
    // 0.5 carries over, so the next step gives 3.
    owedByTime_ += s.rateOverTime * rateOverTimeMultiplier * dt;
    const int byTime = static_cast<int>(owedByTime_);
    owedByTime_ -= byTime;
    Emit(s, byTime, origin, direction);

    const Vector3 travel = travelPoint.value_or(origin);
    // The first step after Play has no earlier point to measure from, so it just records one.
    if (hasLastTravelPoint_ && s.rateOverDistance > 0) {
        owedByDistance_ +=
            Vector3::Distance(travel, lastTravelPoint_) * s.rateOverDistance * rateOverDistanceMultiplier;
        const int byDistance = static_cast<int>(owedByDistance_);
        owedByDistance_ -= byDistance;
        Emit(s, byDistance, origin, direction);
    }
    lastTravelPoint_ = travel;
    hasLastTravelPoint_ = true;

    // Without looping, births end here while the living go on. With it, fmod keeps the overshoot:
    // 5.1 in a cycle of 5 becomes 0.1.
    if (!s.looping && time_ >= s.duration)
        emitting_ = false;
    else if (s.looping && s.duration > 0 && time_ >= s.duration)
        time_ = std::fmod(time_, s.duration);
}

Color ParticleSimulation::ColorOf(const ParticleSettings& s, const Particle& p)
{
    if (!s.colorOverLifetimeEnabled)
        return p.startColor;
    const Color c = s.colorOverLifetime.Evaluate(p.lifeFraction());
    return {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
}

float ParticleSimulation::SizeOf(const ParticleSettings& s, const Particle& p)
{
    // A start size of 0.2 with a multiplier of 0.5 is 0.15 at half life.
    return p.startSize * (1.0f + (s.endSizeMultiplier - 1.0f) * p.lifeFraction());
}

} // namespace engine
