#pragma once

#include "missions/framework/MissionEventEnums.h"
#include "platform/Component.h"
#include "platform/audio/Audio.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Collider2D;
} // namespace engine

class Shuriken;

// Every enemy's body: it dies to the player's sword, a shuriken, a bullet (friendly fire) or an
// attacking monkey, and each death is reported to the missions with the way it died.
class Enemy : public engine::ComponentOf<Enemy> {
public:
    using EnemyType = Tallowby::Missions::EnemyType;
    using DeathType = Tallowby::Missions::DeathType;
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr float DEATH_EFFECT_SECONDS = 0.5f;
    static constexpr float MONKEY_KILL_SHAKE_DURATION = 0.25f;
    static constexpr float MONKEY_KILL_SHAKE_AMOUNT = 0.1f;

    EnemyType enemyType = EnemyType::BASIC;
    std::string deathEffect; // effect template created where the enemy dies
    std::vector<Clip> enemyHit;

    void DescribeFields(engine::Fields& f) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The common death: effect, sound at the camera, the object goes.
    void Die();
    // Killed by a thrown blade or a grenade's blast: reported as a shuriken kill and credited to
    // the thrower while it still lives. An enemy already dying is not killed twice.
    void DieToShuriken(const Shuriken& shuriken);
    bool IsDead() const { return dead_; }

protected:
    // Tells the missions how this enemy died; always before the kill is credited.
    void ReportDeath(DeathType how);

private:
    void DieToProjectile(engine::Collider2D& projectile);
    void DieToMonkey(engine::Collider2D& monkey);

    bool dead_ = false;
};

// One clip of a set, picked uniformly; null when the set is empty.
Enemy::Clip PickRandomClip(const std::vector<Enemy::Clip>& clips);
// Plays one clip of a set, picked uniformly, at the point 1 unit in front of the main camera.
void PlayRandomClipAtCamera(const std::vector<Enemy::Clip>& clips);
