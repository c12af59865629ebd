#include "run/KillController.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "run/CameraShake.h"
#include "run/HighScoreController.h"
#include "run/PlayerController.h"

void KillController::DescribeFields(engine::Fields& f)
{
    f("player", player);
    f("CamShaker", CamShaker);
}

void KillController::Start() { highscoreController_ = engine().world().FindObjectOfType<HighScoreController>(); }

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
    for (float t : killTimes_)
        recent += now - t < 5.0f;
    if (recent > KILLS_FOR_FRENZY - 1 && !frenzyComplete) {
        frenzyComplete = true;
        if (reporter)
            reporter->ReportKillingSpree(0);
    }
}
