/*
 * Predicts where moving hazards near a point will be over a short time ahead, as circles sampled
 * at a fixed step. Look goes through the world's objects and picks a predictor by the enabled
 * component it finds. The predictors fill tracks with a radius and one position per step, index 0
 * being the present, and HazardTrack::At reads a track by time. They compute from the components'
 * present state and move nothing, so a forecast describes only the moment it was made.
 */
#include "frontend/HazardForecast.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "shared/Tags.h"
#include "world/BackForthObstacle.h"
#include "world/MovingPlatform.h"
#include "world/MovingSawBlade.h"
#include "world/Pendulum.h"
#include "world/RotatingDelay.h"
#include "world/SpinningPlatform.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// The extra sample is the present: a horizon of 2 s in steps of 0.5 s would give 5 samples, from 0
// to 2.0 s.
constexpr int kSamples = static_cast<int>(HazardForecast::HORIZON_S / HazardForecast::STEP_S) + 1;
// Marks the sample from which a hazard no longer exists. HazardTrack::At recognises it by x alone.
const Vector2 kGone{1e9f, 1e9f};

// Positive angles turn anticlockwise: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotated(Vector2 v, float degrees)
{
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A point of a turning object's own frame, where it will be once the object has turned to `degrees`.
Vector2 PointAtAngle(const engine::Transform& t, Vector2 local, float degrees)
{
    // Scale is applied before the rotation and the parent's transform last, the order in which a
    // transform places its children. `degrees` replaces the object's present local angle and is
    // not added to it.
    const Vector3 scale = t.localScale();
    const Vector2 inParent = t.localPosition().xy() + Rotated({local.x * scale.x, local.y * scale.y}, degrees);
    const engine::Transform* parent = t.parent();
    return parent ? parent->TransformPoint(inParent).xy() : inParent;
}

// The radius of a circle that stands in for the collider, in world units. A box uses its longer
// side, so 2 by 1 gives 1.0. Scales are made positive because a mirrored object has a negative
// one.
float Radius(const engine::GameObject& o)
{
    if (const auto* circle = o.GetComponent<engine::CircleCollider2D>())
        return circle->radius() * std::abs(o.transform().lossyScale().x);
    if (const auto* box = o.GetComponent<engine::BoxCollider2D>()) {
        const Vector3 s = o.transform().lossyScale();
        return 0.5f * std::max(std::abs(box->size().x * s.x), std::abs(box->size().y * s.y));
    }
    return 0.4f;
}

// The free run along the slider's axis each way: where a wall, floor or ceiling stops it.
std::pair<float, float> FreeRun(engine::PhysicsWorld& physics, const engine::GameObject& o, Vector2 axis)
{
    const Vector2 at = o.transform().position().xy();
    // 50 is both the length of the rays and the answer when nothing stops the slider.
    float ahead = 50.0f, behind = 50.0f;
    for (int side : {1, -1}) {
        float& run = side > 0 ? ahead : behind;
        for (const auto& hit : physics.RaycastAll(at, axis * static_cast<float>(side), 50.0f)) {
            const engine::Collider2D* c = hit.collider;
            if (!c || c->isTrigger())
                continue;
            // Other solid colliders do not limit the run. Taking the minimum makes the order of
            // the hits irrelevant.
            if (c->CompareTag(Tags::WALL) || c->CompareTag(Tags::GROUND) || c->CompareTag(Tags::CEILING))
                run = std::min(run, hit.distance);
        }
    }
    return {ahead, behind};
}

// Steps the slider along its axis as an offset from its present position, turning it back at the
// surfaces FreeRun finds or ending the track there.
HazardTrack Slider(engine::PhysicsWorld& physics, const MovingPlatform& m)
{
    const engine::GameObject& o = m.gameObject();
    HazardTrack track{Radius(o), {}};
    const bool vertical = m.direction == MovingPlatform::Direction::VERTICAL;
    const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    // The rays start at the centre, but the edge makes contact first: with a wall 5 away and a
    // half extent of 0.5, the centre gets no further than 4.5.
    const float halfExtent = track.radius;
    auto [ahead, behind] = FreeRun(physics, o, axis);
    // It turns (or vanishes) once its edge meets the surface.
    const float high = std::max(0.0f, ahead - halfExtent), low = -std::max(0.0f, behind - halfExtent);
    const Vector2 start = o.transform().position().xy();
    float offset = 0.0f;
    float velocity = m.speed * m.speedMultiplier;
    float delay = m.movementStartDelay;
    track.at.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        track.at.push_back(start + axis * offset);
        float dt = HazardForecast::STEP_S;
        // The start delay may end within a step, and only the rest of that step moves: with 0.04 s
        // left of a 0.1 s step, it moves for 0.06 s.
        if (delay > 0.0f) {
            const float waited = std::min(delay, dt);
            delay -= waited;
            dt -= waited;
        }
        offset += velocity * dt;
        if (offset > high || offset < low) {
            if (!m.willBounce) {
                // The mark ends the track early; later times lie beyond its end and also read as
                // gone.
                track.at.push_back(kGone);
                break;
            }
            // The overshoot is folded back: past a limit of 3, an offset of 3.2 becomes 2.8 and
            // the velocity changes sign.
            offset = offset > high ? 2.0f * high - offset : 2.0f * low - offset;
            velocity = -velocity;
        }
    }
    return track;
}

HazardTrack Saw(const MovingSawBlade& saw)
{
    HazardTrack track{Radius(saw.gameObject()), {}};
    // Asked for the same step and count as the other predictors use, so that an index means the
    // same time in every track.
    for (const Vector3& p : saw.PredictPath(HazardForecast::STEP_S, kSamples))
        track.at.push_back(p.xy());
    return track;
}

// The bar of a spinner as round pieces along its length, turning `rate` degrees a second after `delay`.
void Bar(const engine::GameObject& o, float rate, float delay, std::vector<HazardTrack>& out)
{
    const auto* box = o.GetComponent<engine::BoxCollider2D>();
    if (!box)
        return;
    const engine::Transform& t = o.transform();
    const float length = box->size().x;
    const float thickness = box->size().y * std::abs(t.localScale().y);
    // A piece for about every 0.5 units, at least 3, and odd so that one lies at the centre: a
    // length of 3 gives 6, and | 1 makes it 7.
    const int pieces = std::max(3, static_cast<int>(std::ceil(length * std::abs(t.localScale().x) / 0.5f)) | 1);
    const float angle0 = t.localEulerAngles().z;
    for (int p = 0; p < pieces; ++p) {
        // Runs from -length / 2 to +length / 2 in unscaled units, since PointAtAngle applies the
        // scale itself.
        const float along = length * (static_cast<float>(p) / static_cast<float>(pieces - 1) - 0.5f);
        HazardTrack track{0.5f * thickness + 0.1f, {}};
        track.at.reserve(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            const float t_s = static_cast<float>(i) * HazardForecast::STEP_S;
            // At 90 degrees a second after a delay of 1.5 s, the bar has turned 45 degrees at 2.0
            // s.
            const float turned = rate * std::max(0.0f, t_s - delay);
            track.at.push_back(PointAtAngle(t, {along + box->offset().x, box->offset().y}, angle0 + turned));
        }
        out.push_back(std::move(track));
    }
}

// Adds a track for each direct child of the pivot that has a collider. AngleAt takes game time, so
// the samples count on from `gameTime` and not from zero.
void Swing(const Pendulum& p, float gameTime, std::vector<HazardTrack>& out)
{
    const engine::Transform& pivot = p.transform();
    for (std::size_t c = 0; c < pivot.childCount(); ++c) {
        const engine::GameObject& ball = pivot.GetChild(c).gameObject();
        if (!ball.GetComponent<engine::Collider2D>())
            continue;
        HazardTrack track{Radius(ball), {}};
        track.at.reserve(kSamples);
        for (int i = 0; i < kSamples; ++i)
            track.at.push_back(PointAtAngle(pivot, ball.transform().localPosition().xy(),
                                            p.AngleAt(gameTime + static_cast<float>(i) * HazardForecast::STEP_S)));
        out.push_back(std::move(track));
    }
}

HazardTrack Shuttle(const BackForthObstacle& b)
{
    const engine::Transform& t = b.transform();
    HazardTrack track{Radius(b.gameObject()), {}};
    track.at.reserve(kSamples);
    const Vector3 local = t.localPosition();
    for (int i = 0; i < kSamples; ++i) {
        const Vector3 future = b.PredictLocalPosition(static_cast<float>(i) * HazardForecast::STEP_S);
        // The prediction is in the parent's space. Without a parent, its change from the present
        // local position is added to the world position.
        track.at.push_back(t.parent() ? t.parent()->TransformPoint(future).xy() : (future - local + t.position()).xy());
    }
    return track;
}

bool Near(const engine::GameObject& o, Vector2 near, float range)
{
    return Vector2::Distance(o.transform().position().xy(), near) <= range;
}

} // namespace

// Rounds to the nearest sample and treats negative times as the present. Null means the hazard is
// gone or the time is past the track's end. The pointer leads into the track's own vector, so it
// must not outlive the track.
const Vector2* HazardTrack::At(float seconds) const
{
    const auto i = static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) / HazardForecast::STEP_S));
    if (i >= at.size() || at[i].x == kGone.x)
        return nullptr;
    return &at[i];
}

std::vector<HazardTrack> HazardForecast::Look(const engine::World& world, engine::PhysicsWorld& physics, Vector2 near,
                                              float range, float gameTime)
{
    std::vector<HazardTrack> tracks;
    for (const auto& o : world.objects()) {
        // Distance is measured to the object's origin as it is now, so a hazard that starts
        // outside the range is left out even if its path enters it.
        if (o->isTemplate() || o->isDestroying() || !o->activeInHierarchy() || !Near(*o, near, range))
            continue;
        // The first enabled component in this order decides, and the later ones on the same object
        // are ignored. Spinners count only when tagged as spikes. A RotatingDelay with a delay of
        // 2 and a timer at 0.5 is given 1.5 s still to wait.
        if (const auto* m = o->GetComponent<MovingPlatform>(); m && m->enabled())
            tracks.push_back(Slider(physics, *m));
        else if (const auto* saw = o->GetComponent<MovingSawBlade>(); saw && saw->enabled())
            tracks.push_back(Saw(*saw));
        else if (const auto* b = o->GetComponent<BackForthObstacle>(); b && b->enabled())
            tracks.push_back(Shuttle(*b));
        else if (const auto* p = o->GetComponent<Pendulum>(); p && p->enabled())
            Swing(*p, gameTime, tracks);
        else if (const auto* s = o->GetComponent<SpinningPlatform>();
                 s && s->enabled() && o->CompareTag(Tags::SPIKES)) {
            // Anticlockwise is the positive direction, as in Rotated.
            const float rate = s->speed * s->speedMultiplier;
            Bar(*o, s->direction == SpinningPlatform::Direction::ANTICLOCKWISE ? rate : -rate, 0.0f, tracks);
        } else if (const auto* r = o->GetComponent<RotatingDelay>(); r && r->enabled() && o->CompareTag(Tags::SPIKES))
            Bar(*o, r->speed * r->speedMultiplier, std::max(0.0f, r->delay - r->timer), tracks);
    }
    return tracks;
}

// Also true for a part whose parent, at any height, carries a mover. Unlike Look, it ignores tags
// and whether the component is enabled; a RotatingDelay counts only with a collider on the same
// object.
bool HazardForecast::IsMoving(const engine::GameObject& object)
{
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<MovingPlatform>() || o->GetComponent<MovingSawBlade>() ||
            o->GetComponent<BackForthObstacle>() || o->GetComponent<Pendulum>() ||
            o->GetComponent<SpinningPlatform>() ||
            (o->GetComponent<RotatingDelay>() && o->GetComponent<engine::Collider2D>()))
            return true;
    return false;
}
