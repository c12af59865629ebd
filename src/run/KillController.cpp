/*
 * Handles what the player's sword touches. A living enemy is reported to the missions, credited
 * and made to die, and then the slash effect, camera shake and sound follow; an enemy's sword
 * brings at most the sound of the clash. CreditKill can also be called by itself, and feeds both
 * the player's score and UpdateKillingSpree, which keeps recent kill times and reports a streak
 * only until its flag is set.
 */
#include "run/KillController.h"

#include "combat/Enemy.h"
#include "economy/PlayerCosmetics.h"
#include "economy/Skin.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "run/EquippedSkin.h"
#include "shared/Tags.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "run/CameraShake.h"
#include "run/GameController.h"
#include "run/HighScoreController.h"
#include "run/PlayerController.h"
#include "run/ScorePopup.h"

void KillController::DescribeFields(engine::Fields& f)
{
    f("player", player);
    f("CamShaker", CamShaker);
}

void KillController::Start() { highscoreController_ = engine().world().FindObjectOfType<HighScoreController>(); }

void KillController::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.CompareTag(Tags::ENEMY)) {
        // The touched collider may sit on a child of the enemy. A dead enemy is passed over, so
        // that a further contact with it is not credited again.
        Enemy* enemy = other.gameObject().GetComponentInParent<Enemy>();
        if (!enemy || enemy->IsDead())
            return;
        using namespace Tallowby::Missions;
        MissionController::DispatchMissionEvent(MissionEvent_EnemyDied(enemy->enemyType, DeathType::MELEE));
        OnEnemyHit(*enemy);
        OnTriggerSlashEffect.Invoke();
        if (CameraShake* shaker = CamShaker.get())
            shaker->Shake(0.25f, 0.1f);
        PlayAttackSound();
    } else if (other.CompareTag(Tags::ENEMY_SWORD)) {
        // The blades clash; a strong ninja's blow goes through without a sound.
        if (!EquippedSkin().IsStrong())
            PlayAttackSound();
    }
}

void KillController::PlayAttackSound() const
{
    // The cosmetics sit on a child of the player's root (the one the player found at its start).
    PlayerController* p = player.get();
    if (const PlayerCosmetics* cosmetics = p ? p->Cosmetics() : nullptr)
        SkinSounds::PlayRandomSound(cosmetics->attackSounds);
}

void KillController::OnEnemyHit(Enemy& enemy)
{
    CreditKill();
    // The kill's points, where the enemy fell.
    ScorePopup::Show(GameController::POINTS_PER_ENEMY, enemy.transform().position());
    enemy.Die();
}

void KillController::CreditKill()
{
    engine::Log::Info("[KillController] OnEnemyHit()");
    UpdateKillingSpree();
    if (PlayerController* p = player.get())
        p->ScoreEnemy();
}

void KillController::UpdateKillingSpree()
{
    if (spreeComplete && frenzyComplete)
        return;
    const float now = engine().time().time();
    // Only the last 10 seconds stay in the deque, oldest first, so its size alone is the count for
    // the spree.
    while (!killTimes_.empty() && now - killTimes_.front() > 10.0f)
        killTimes_.pop_front();
    killTimes_.push_back(now);
    lastKill_ = now;

    HighScoreController* reporter = highscoreController_.get();
    if (!spreeComplete && static_cast<int>(killTimes_.size()) > KILLS_FOR_SPREE - 1) {
        spreeComplete = true;
        if (reporter)
            reporter->ReportKillingSpree(1);
    }
    int recent = 0;
    // With kills at 0, 3, 6, 9 and 10 s, the last one finds five times for the spree, and the
    // three from 6 s on lie less than 5 s back, which completes the frenzy as well.
    for (float t : killTimes_)
        recent += now - t < 5.0f;
    if (recent > KILLS_FOR_FRENZY - 1 && !frenzyComplete) {
        frenzyComplete = true;
        if (reporter)
            reporter->ReportKillingSpree(0);
    }
}
