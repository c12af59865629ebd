#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <deque>

class CameraShake;
class Enemy;
class HighScoreController;
class PlayerController;

// The character's sword: a trigger in front of the character that kills the enemies it touches,
// credits each kill and notices kill streaks (3 kills within 5 s, 5 within 10 s).
class KillController : public engine::ComponentOf<KillController> {
public:
    static constexpr int KILLS_FOR_FRENZY = 3;
    static constexpr int KILLS_FOR_SPREE = 5;

    engine::Handle<PlayerController> player;
    engine::Handle<CameraShake> CamShaker;
    engine::Event<> OnTriggerSlashEffect;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Credits a kill to the player and makes the enemy die.
    void OnEnemyHit(Enemy& enemy);
    // Credits a kill to the player (the enemy's own death is the caller's).
    void CreditKill();
    void UpdateKillingSpree();
    // Game time of the last recorded kill, 0 when none.
    float LastKillTime() const { return killTimes_.empty() ? lastKill_ : killTimes_.back(); }
    bool spreeComplete = false;
    bool frenzyComplete = false;

private:
    void PlayAttackSound() const;

    std::deque<float> killTimes_;
    float lastKill_ = 0.0f;
    engine::Handle<HighScoreController> highscoreController_;
};
