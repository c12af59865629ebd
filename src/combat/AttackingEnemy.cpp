/*
 * Sword contacts on the blade's hitbox arrive through an event; one that passes the checks becomes
 * a parry, which knocks the player back and may disarm the enemy. A coroutine turns the enemy
 * round at intervals. Both paths read and stamp timeOfLastAttack, so a parry holds off the next
 * turn and a turn blocks parries for 0.75 s. Once isDisarmed is set, neither does anything more.
 */
#include "combat/AttackingEnemy.h"

#include "combat/EventTriggeringHitbox.h"
#include "economy/Skin.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Task.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/EquippedSkin.h"
#include "run/PlayerController.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

using engine::Collider2D;

void AttackingEnemy::DescribeFields(engine::Fields& f)
{
    Enemy::DescribeFields(f);
    f("attackingHitbox", attackingHitbox);
    f("visionCone", visionCone);
    f("attackEffect", attackEffect);
    f("deflectingSFX", deflectingSFX);
    f("shouldChangeDirection", shouldChangeDirection);
    f("changeDirectionInterval", changeDirectionInterval);
}

void AttackingEnemy::Start()
{
    if (EventTriggeringHitbox* hitbox = attackingHitbox.get())
        hitboxSubscription_ =
            hitbox->OnHitboxTriggered.Subscribe([this](Collider2D& other) { OnHitboxTriggered(other); });
    // The interval is handed over by value, so changing the field after this has no effect on the
    // running loop. Zero or less starts no loop, which would otherwise turn without a pause.
    if (shouldChangeDirection && changeDirectionInterval > 0.0f)
        StartCoroutine(ChangeDirectionEvery(changeDirectionInterval));
}

// The handler captures this, so the subscription has to end with the enemy or the hitbox could
// call into a destroyed object.
void AttackingEnemy::OnDestroy() { hitboxSubscription_.Reset(); }

engine::Task AttackingEnemy::ChangeDirectionEvery(float interval)
{
    for (;;) {
        co_await engine::WaitForSeconds(interval);
        ChangeDirection();
    }
}

bool AttackingEnemy::canAttack() const
{
    return engine().time().timeSinceLevelLoad() - timeOfLastAttack > TIME_BETWEEN_ATTACKS_S;
}

void AttackingEnemy::OnHitboxTriggered(Collider2D& other)
{
    if (!other.CompareTag(Tags::PLAYER_SWORD) || !canAttack() || isDisarmed || IsDead())
        return;
    timeOfLastAttack = engine().time().timeSinceLevelLoad();
    ++numTimesHit;

    SetAnimBool("Attack", true);
    StartCoroutine(ReturnToIdleSoon());
    PushAway(other);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayRandomSound(deflectingSFX);

    // The first parry disarms only on a draw above 0.75. By the second, numTimesHit is 2 and the
    // test passes without drawing.
    if (numTimesHit > 1 || engine::Random::Value() > DISARM_CHANCE)
        Disarm();
}

// A strong ninja holds its ground; anyone else is stopped and blown off its perch.
void AttackingEnemy::PushAway(Collider2D& sword)
{
    PlayerController* player = sword.gameObject().GetComponentInParent<PlayerController>();
    if (!player || EquippedSkin().IsStrong())
        return;
    // Old velocity is cleared first so that the knock doesn't depend on the speed of approach. The
    // blast centre takes the enemy's x and the sword's y, which makes the push mostly sideways,
    // away from the enemy.
    if (engine::Rigidbody2D* body = player->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, 0.0f});
        const engine::Vector2 centre{transform().position().x, sword.transform().position().y};
        body->AddExplosionForce(DEFLECT_FORCE, centre, DEFLECT_RADIUS);
    }
    player->FlashScreen();
    player->Deflect();
}

void AttackingEnemy::Disarm()
{
    isDisarmed = true;
    SetAnimBool("Yield", true);
    if (EventTriggeringHitbox* hitbox = attackingHitbox.get())
        hitbox->gameObject().SetActive(false);
    if (engine::GameObject* cone = visionCone.get())
        cone->SetActive(false);
}

engine::Task AttackingEnemy::ReturnToIdleSoon()
{
    co_await engine::WaitForSeconds(0.1f);
    ReturnToIdle();
}

void AttackingEnemy::ReturnToIdle()
{
    if (engine::Animator* effect = attackEffect.get())
        effect->SetBool("Attack", false);
}

void AttackingEnemy::ChangeDirection()
{
    if (isDisarmed)
        return;
    const float now = engine().time().timeSinceLevelLoad();
    // With the default 3 s interval, a parry at 5 s makes the turn due at 6 s lapse (1 s is within
    // the 2 s wait), and the next chance is at 9 s.
    if (now - timeOfLastAttack <= TIME_TO_WAIT_AFTER_ATTACK_UNTIL_CHANGE_DIRECTION_S)
        return;
    timeOfLastAttack = now;
    engine::Vector3 e = transform().localEulerAngles();
    e.y += 180.0f;
    transform().SetLocalEulerAngles(e);
}

void AttackingEnemy::SetAnimBool(const char* name, bool value)
{
    if (engine::Animator* a = GetComponent<engine::Animator>())
        a->SetBool(name, value);
}
