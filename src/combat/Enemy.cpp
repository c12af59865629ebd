/*
 * Turns a trigger contact into a death, with the route chosen by the other collider's tag.
 * Shuriken, bullet and monkey kills are reported to the missions first. The kill then goes to the
 * responsible player's KillController if one can be found, and otherwise ends in Die. Die alone
 * sets dead_, which makes later contacts and repeated calls harmless.
 */
#include "combat/Enemy.h"

#include "combat/MonkeyCompanionController.h"
#include "combat/Shuriken.h"

#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "run/CameraShake.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "shared/Tags.h"

using engine::Collider2D;
using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEvent_EnemyDied;

Enemy::Clip PickRandomClip(const std::vector<Enemy::Clip>& clips)
{
    if (clips.empty())
        return nullptr;
    // The upper bound must be exclusive: for three clips Range(0, 3) has to give 0, 1 or 2, or the
    // index would run past the end.
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void PlayRandomClipAtCamera(const std::vector<Enemy::Clip>& clips)
{
    if (clips.empty())
        return;
    const Enemy::Clip clip = PickRandomClip(clips);
    engine::Camera* camera = engine::Camera::main();
    // A set can hold an empty entry, so the picked clip is checked as well as the camera.
    if (!clip || !camera)
        return;
    const engine::Transform& t = camera->transform();
    // The view looks along +z, so one unit ahead of the camera is heard at full volume.
    engine::Engine::Current().Get<engine::Audio>().PlayClipAtPoint(clip,
                                                                   t.position() + engine::Vector3{0.0f, 0.0f, 1.0f});
}

void Enemy::DescribeFields(engine::Fields& f)
{
    f("enemyType", enemyType);
    f("deathEffect", deathEffect);
    f("enemyHit", enemyHit);
}

void Enemy::OnTriggerEnter2D(Collider2D& other)
{
    if (dead_)
        return;
    if (other.CompareTag(Tags::PROJECTILE)) {
        DieToProjectile(other);
    } else if (other.CompareTag(Tags::BULLET)) {
        ReportDeath(DeathType::FRIENDLY_FIRE);
        Die(); // the bullet flies on
    } else if (other.CompareTag(Tags::MONKEY_ATTACKER)) {
        DieToMonkey(other);
    }
}

void Enemy::DieToProjectile(Collider2D& projectile)
{
    // The collider may sit on a child object, so the search goes up to the parents and the
    // shuriken's own object is the one removed. That comes last because DieToShuriken still reads
    // who fired it.
    if (const Shuriken* shuriken = projectile.gameObject().GetComponentInParent<Shuriken>()) {
        DieToShuriken(*shuriken);
        engine::Destroy(shuriken->gameObject());
        return;
    }
    engine::Log::Error("Object tagged Projectile that is not a shuriken. Is this a thing?");
    Die();
    engine::Destroy(projectile.gameObject());
}

void Enemy::DieToShuriken(const Shuriken& shuriken)
{
    // Callers other than the trigger handler can reach this method, so it needs its own check to
    // keep a dying enemy from being reported twice.
    if (dead_)
        return;
    ReportDeath(DeathType::SHURIKEN);
    PlayerController* thrower = shuriken.FiredBy.get();
    // A thrower that is gone, or has no KillController, leaves sword null and the enemy simply
    // dies uncredited. With one, Die is not called here: ending the enemy is left to OnEnemyHit.
    if (KillController* sword = thrower ? thrower->killController.get() : nullptr)
        sword->OnEnemyHit(*this);
    else
        Die();
}

void Enemy::DieToMonkey(Collider2D& monkeyBody)
{
    ReportDeath(DeathType::MONKEY_COMPANION);
    auto* monkey = monkeyBody.gameObject().GetComponentInParent<MonkeyCompanionController>();
    PlayerController* player = monkey ? monkey->Player.get() : nullptr;
    KillController* sword = player ? player->killController.get() : nullptr;
    // A sword is found only through a monkey and its player, so past this check both are known to
    // be non-null and are used below without further tests.
    if (!sword) {
        Die();
        return;
    }
    // The monkey's kill is its player's, as a sword hit would be.
    sword->OnEnemyHit(*this);
    player->FlashScreen();
    if (CameraShake* shaker = player->CamShaker())
        shaker->Shake(MONKEY_KILL_SHAKE_DURATION, MONKEY_KILL_SHAKE_AMOUNT);
    monkey->PlayActionSound();
}

void Enemy::ReportDeath(DeathType how)
{
    MissionController::DispatchMissionEvent(MissionEvent_EnemyDied(enemyType, how));
}

void Enemy::Die()
{
    if (dead_)
        return;
    // Set before the effects and the removal, so anything they trigger that leads back here
    // returns at once.
    dead_ = true;
    engine::Log::Info("[Enemy] Die()");
    // The effect is a separate object with its own 0.5 s timer, so it can outlast the enemy
    // removed below.
    if (!deathEffect.empty())
        if (engine::GameObject* puff = engine::Instantiate(deathEffect, transform().position()))
            engine::Destroy(*puff, DEATH_EFFECT_SECONDS);
    PlayRandomClipAtCamera(enemyHit);
    engine::Destroy(gameObject());
}
