#pragma once

#include "combat/Enemy.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/anim/AnimationEventReceiver.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace engine

// A ranged enemy: it looks for the character every 0.3 s along a ray of at most 10 units, turns
// to face it and swings its head toward it while it can see it. Its authored animation fires the
// bullets (FireBullet) and plays the aiming sound (PlayAimingSFX) while "CanSeePlayer" is set.
class RangedEnemy : public engine::ComponentOf<RangedEnemy, Enemy>, public engine::AnimationEventReceiver {
public:
    static constexpr float trackingSpeed = 0.1f;
    static constexpr float TIME_BETWEEN_RAYS = 0.3f;
    static constexpr float SIGHT_DISTANCE = 10.0f;
    static constexpr float BULLET_SPEED = 30.0f;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> head;
    engine::Handle<engine::SpriteRenderer> headArt;
    engine::Handle<engine::GameObject> eyePosition;
    std::string bullet; // template path
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    std::vector<Clip> alertSFX, alertVOSFX;
    Clip fireSFX, aimingSFX;
    engine::Handle<engine::AudioSource> audioSource, audioSource2;

    bool canSeePlayer = false;
    bool isAlerted = false;
    bool isFacingRight = true;
    float timeOfLastRay = -1.0f;
    engine::Vector3 prevTarget{};
    engine::Handle<engine::GameObject> playerObject;

    void DescribeFields(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void AnimationEvents(engine::AnimationEventTable& events) override;

    void DoFlip();
    void FireBullet();
    void PlayAimingSFX();
    void PlayAlertSFX();
    void PlayAlertVOSFX();

private:
    void LookForPlayer();
    engine::Vector3 AimTarget();
    void Aim(engine::Vector3 target);
};
