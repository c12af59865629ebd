/*
 * Each frame runs in a fixed order: test for sight, play the alert on the first sighting, turn and
 * aim, then tell the animator whether the player is visible. Firing isn't decided here; the
 * animation calls back through the events registered by name. canSeePlayer links the parts, since
 * it chooses the aim target and drives the animation, while the head's direction sets where a
 * bullet goes.
 */
#include "combat/RangedEnemy.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "run/GameController.h"
#include "shared/Tags.h"

#include <cmath>

using engine::Vector3;

void RangedEnemy::DescribeFields(engine::Fields& f)
{
    Enemy::DescribeFields(f);
    f("animator", animator);
    f("head", head);
    f("headArt", headArt);
    f("eyePosition", eyePosition);
    f("bullet", bullet);
    f("bulletSpawnPoint", bulletSpawnPoint);
    f("alertSFX", alertSFX);
    f("alertVOSFX", alertVOSFX);
    f("fireSFX", fireSFX);
    f("aimingSFX", aimingSFX);
    f("audioSource", audioSource);
    f("audioSource2", audioSource2);
}

void RangedEnemy::Awake()
{
    const Vector3 r = transform().right();
    // Facing is read from the transform with a small tolerance for rounding, so an enemy placed
    // facing left starts with the flag false.
    isFacingRight = Vector3::Distance(r, {1.0f, 0.0f, 0.0f}) < 1e-5f;
}

void RangedEnemy::Start()
{
    // Without a controller playerObject stays empty and the enemy sees nobody.
    if (engine::GameObject* gc = engine().world().FindWithTag(Tags::GAME_CONTROLLER))
        if (GameController* controller = gc->GetComponent<GameController>())
            playerObject = controller->PlayerGO();
}

void RangedEnemy::AnimationEvents(engine::AnimationEventTable& events)
{
    events("FireBullet", [this] { FireBullet(); });
    events("PlayAimingSFX", [this] { PlayAimingSFX(); });
}

void RangedEnemy::Update()
{
    LookForPlayer();
    if (canSeePlayer && !isAlerted) {
        // Nothing here clears this flag, so losing and regaining sight doesn't repeat the alert.
        isAlerted = true;
        PlayAlertSFX();
        PlayAlertVOSFX();
    }
    Aim(AimTarget());
    if (engine::Animator* a = animator.get())
        a->SetBool("CanSeePlayer", canSeePlayer);
}

// One sight ray every 0.3 s; a ray that reaches nothing within 10 units leaves the verdict as it was.
void RangedEnemy::LookForPlayer()
{
    engine::GameObject* player = playerObject.get();
    // A missing or inactive player is lost at once, without waiting for the next ray.
    if (!player || !player->activeInHierarchy()) {
        canSeePlayer = false;
        return;
    }
    const float now = engine().time().timeSinceLevelLoad();
    if (now - timeOfLastRay <= TIME_BETWEEN_RAYS)
        return;
    timeOfLastRay = now;
    engine::GameObject* eyeObject = eyePosition.get();
    const Vector3 eye = eyeObject ? eyeObject->transform().position() : transform().position();
    const Vector3 toPlayer = player->transform().position() - eye;
    // The eye sits inside the enemy's own body; the sight ray looks past every enemy's.
    const engine::LayerMask sight =
        engine::kDefaultRaycastLayers & ~engine().Get<engine::PhysicsWorld>().GetMask({"Enemy"});
    // The first thing hit decides: a wall between eye and player ends the sighting.
    if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(eye, toPlayer.normalized(), SIGHT_DISTANCE, sight))
        canSeePlayer = hit.tag() == Tags::PLAYER;
}

// Directions here are what the eye sees: the head's drawn right, mirroring included.
Vector3 RangedEnemy::AimTarget()
{
    engine::GameObject* player = canSeePlayer ? playerObject.get() : nullptr;
    // With nobody in sight the head swings back to straight ahead.
    if (!player)
        return transform().right();
    const Vector3 playerPos = player->transform().position();
    const bool playerIsRight = playerPos.x > transform().position().x;
    if (playerIsRight != isFacingRight)
        DoFlip();
    engine::GameObject* headObject = head.get();
    const Vector3 from = headObject ? headObject->transform().position() : transform().position();
    return playerPos - from;
}

void RangedEnemy::Aim(Vector3 target)
{
    // Each call covers a tenth of the remaining way, so the head trails its target. From (1, 0)
    // toward (0, 10) the first step gives (0.9, 1), about 48 degrees.
    prevTarget = Vector3::Lerp(prevTarget, target, trackingSpeed);
    engine::GameObject* headObject = head.get();
    if (!headObject || prevTarget.sqrMagnitude() < 1e-10f)
        return;
    engine::Transform& t = headObject->transform();
    // A mirrored head's rotation is that of its unmirrored self, whose right points the other way.
    const float m = t.IsMirrored() ? -1.0f : 1.0f;
    // For a mirrored head and a target of (-3, 3) both signs turn, giving atan2(-3, 3) = -45
    // degrees; mirroring then makes the head point up and left.
    t.SetRotationZ(std::atan2(m * prevTarget.y, m * prevTarget.x) * engine::Mathf::Rad2Deg);
}

void RangedEnemy::DoFlip()
{
    const Vector3 s = transform().localScale();
    transform().SetLocalScale({-s.x, 1.0f, 1.0f});
    isFacingRight = !isFacingRight;
}

void RangedEnemy::FireBullet()
{
    engine::GameObject* spawn = bulletSpawnPoint.get();
    if (bullet.empty())
        return;
    const Vector3 at = spawn ? spawn->transform().position() : transform().position();
    engine::GameObject* shot = engine::Instantiate(bullet, at, Vector3{});
    if (!shot)
        return;
    engine::GameObject* headObject = head.get();
    // The shot follows the head as it is turned now, not the player's position, so a lagging head
    // misses a fast player. Speed is the same at any distance.
    const Vector3 direction = (headObject ? headObject->transform().right() : transform().right()).normalized();
    if (engine::Rigidbody2D* body = shot->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(direction * BULLET_SPEED);
    engine::AudioSource* source = audioSource.get();
    if (source && fireSFX)
        source->PlayOneShot(fireSFX);
}

void RangedEnemy::PlayAimingSFX()
{
    engine::AudioSource* source = audioSource.get();
    if (source && aimingSFX)
        source->PlayOneShot(aimingSFX);
}

namespace {
void PlayRandomOn(engine::AudioSource* source, const std::vector<Enemy::Clip>& clips)
{
    if (!source || clips.empty())
        return;
    if (const Enemy::Clip clip = PickRandomClip(clips))
        source->PlayOneShot(clip);
}
} // namespace

void RangedEnemy::PlayAlertSFX() { PlayRandomOn(audioSource.get(), alertSFX); }

void RangedEnemy::PlayAlertVOSFX()
{
    // The upper bound is exclusive for whole numbers, so the draw is 1 to 99 and the voice line
    // plays in 49 of 99 cases. It has its own source, apart from the alert sound.
    if (engine::Random::Range(1, 100) > 50)
        PlayRandomOn(audioSource2.get(), alertVOSFX);
}
