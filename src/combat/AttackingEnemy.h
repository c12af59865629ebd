#pragma once

#include "combat/Enemy.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

class EventTriggeringHitbox;

// An armed enemy: its blade parries the player's sword and knocks the character away, at most
// once every 0.75 s, until a parry disarms it (by chance after the first, always after the
// second). It turns around every few seconds while armed. A disarmed enemy's body is open to the
// sword.
class AttackingEnemy : public engine::ComponentOf<AttackingEnemy, Enemy> {
public:
    static constexpr float TIME_BETWEEN_ATTACKS_S = 0.75f;
    static constexpr float DISARM_CHANCE = 0.75f;
    static constexpr float TIME_TO_WAIT_AFTER_ATTACK_UNTIL_CHANGE_DIRECTION_S = 2.0f;
    static constexpr float DEFLECT_FORCE = 50.0f;
    static constexpr float DEFLECT_RADIUS = 5.0f;

    engine::Handle<EventTriggeringHitbox> attackingHitbox;
    engine::Handle<engine::GameObject> visionCone;
    engine::Handle<engine::Animator> attackEffect;
    std::vector<Clip> deflectingSFX;
    bool shouldChangeDirection = true;
    float changeDirectionInterval = 3.0f;

    bool isDisarmed = false;
    int numTimesHit = 0;
    float timeOfLastAttack = 0.0f;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void OnHitboxTriggered(engine::Collider2D& other);
    bool canAttack() const;
    void ReturnToIdle();
    void ChangeDirection();

private:
    engine::Task ChangeDirectionEvery(float interval);
    engine::Task ReturnToIdleSoon();
    void PushAway(engine::Collider2D& sword);
    void Disarm();
    void SetAnimBool(const char* name, bool value);

    engine::Event<engine::Collider2D&>::Subscription hitboxSubscription_;
};
