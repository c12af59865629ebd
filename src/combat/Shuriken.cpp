/*
 * Flies a thrown blade from Fire until it hits something or its time runs out. Fire sets speed and
 * heading once, Update only spins and grows the blade, and OnTriggerEnter2D sorts contacts into
 * solid surfaces, enemies and things it passes through. An enemy has to be told of the hit before
 * the blade is switched off.
 */
#include "combat/Shuriken.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/PlayerController.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// The unsigned angle between two directions, 0 to 180 degrees; 0 when either has no length.
float UnsignedAngle(Vector3 a, Vector3 b)
{
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths <= 1e-12f)
        return 0.0f;
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    // Rounding can push the quotient just past 1, where acos would give no number.
    const float cosine = std::clamp(dot / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

bool IsSolid(const engine::Collider2D& other)
{
    return other.CompareTag(Tags::GROUND) || other.CompareTag(Tags::CEILING) || other.CompareTag(Tags::WALL);
}

} // namespace

void Shuriken::DescribeFields(engine::Fields& f)
{
    f("rb", rb);
    f("velocity", velocity);
    f("rotationRate", rotationRate);
    f("scaleRate", scaleRate);
    f("wallHitSFX", wallHitSFX);
    f("enemyHitSFX", enemyHitSFX);
    f("destroyOnCollision", destroyOnCollision);
    f("FiredBy", FiredBy);
}

engine::Rigidbody2D* Shuriken::Body()
{
    // Looked up on first use, so Fire works on a new blade without waiting for Start.
    if (!rb)
        rb = GetComponent<engine::Rigidbody2D>();
    return rb.get();
}

void Shuriken::Fire(Vector3 directionToTarget)
{
    // The direction isn't normalized here, so its length scales the speed.
    if (engine::Rigidbody2D* body = Body())
        body->SetVelocity(directionToTarget.xy() * velocity);
    transform().SetLocalEulerAngles({0.0f, 0.0f, CalculateShurikenAngle(Vector3::up(), directionToTarget)});
}

// Turns the unsigned angle into a full counter-clockwise turn, with from expected to be up. Left
// gives 90; right is also 90 from up but 180 from left, so it becomes 360 - 90 = 270.
float Shuriken::CalculateShurikenAngle(Vector3 from, Vector3 to)
{
    const float angle = UnsignedAngle(from, to);
    const bool pointsRight = UnsignedAngle(Vector3{-1.0f, 0.0f, 0.0f}, to) > 90.0f;
    return pointsRight ? 360.0f - angle : angle;
}

void Shuriken::DestroyOnCollision()
{
    if (!destroyOnCollision)
        return;
    engine::Destroy(gameObject());
    // Switching the object off ends further contacts at once.
    gameObject().SetActive(false);
}

void Shuriken::Start() { engine::Destroy(gameObject(), MAX_FLIGHT_SECONDS); }

void Shuriken::Update()
{
    Vector3 euler = transform().localEulerAngles();
    // The spin is in degrees per frame, wrapped at a full turn: 350 + 20 becomes 10. Growth below
    // is per second.
    euler.z = std::fmod(euler.z + rotationRate, 360.0f);
    transform().SetLocalEulerAngles(euler);
    if (scaleRate > 0.0f) {
        const float s = transform().localScale().x + scaleRate * engine().time().deltaTime();
        transform().SetLocalScale({s, s, s});
    }
}

void Shuriken::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (IsSolid(other)) {
        DestroyOnCollision();
        PlayRandomSound(wallHitSFX);
    } else if (other.CompareTag(Tags::ENEMY)) {
        // Contacts are told to one side first, and a blade that breaks at once leaves the physics
        // before the enemy hears of it: so the enemy is told here. Its rule ignores a second telling.
        Enemy* enemy = other.gameObject().GetComponentInParent<Enemy>();
        engine::Collider2D* own = GetComponentInChildren<engine::Collider2D>();
        if (enemy && own)
            enemy->OnTriggerEnter2D(*own);
        DestroyOnCollision();
        PlayRandomSound(enemyHitSFX);
    }
}

void Shuriken::PlayRandomSound(const std::vector<Enemy::Clip>& clips) const
{
    // The sound goes through the manager, so it can outlast the blade that was just switched off.
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayRandomSound(clips);
}
