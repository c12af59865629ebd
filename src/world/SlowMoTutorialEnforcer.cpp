/*
 * Measures how long the player charges and, when the player enters the trigger, opens the goal or
 * ends the run. Update adds up a total and an unbroken time and turns them into two flags, which
 * OnTriggerEnter2D reads. Start ends the check early for a player whose save shows the tutorial as
 * completed.
 */
#include "world/SlowMoTutorialEnforcer.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "shared/Tags.h"

void SlowMoTutorialEnforcer::DescribeFields(engine::Fields& f) { f("goalTrigger", goalTrigger); }

void SlowMoTutorialEnforcer::Start()
{
    // The save data may be absent, so it is tested before being asked about the tutorial; without
    // it the check goes ahead.
    if (DataManager::instance().saveState.Data() && DataManager::instance().saveState.HasCompletedTutorial()) {
        // Nothing is taught twice: the goal is open at once.
        if (engine::Collider2D* goal = goalTrigger.get())
            goal->SetEnabled(true);
        engine::Destroy(gameObject());
        return;
    }
    slowMoTimeTotal = 0.0f;
    slowMoTimeContiguous = 0.0f;
    engine::GameObject* controller = engine().world().FindWithTag(Tags::GAME_CONTROLLER);
    if (controller)
        gameController = controller->GetComponent<GameController>();
    if (!gameController)
        engine::Log::Error("[SlowMoTutorialEnforcer] This is a bad thing");
}

void SlowMoTutorialEnforcer::Update()
{
    GameController* gc = gameController.get();
    PlayerController* player = gc ? gc->Player() : nullptr;
    if (!player)
        return;
    const engine::Time& time = engine().time();
    // A pause or a release breaks the unbroken stretch but leaves the total as it was.
    if (!player->isCharging || time.timeScale() == 0.0f) {
        slowMoTimeContiguous = 0.0f;
        return;
    }
    // Scaled time would shrink with the slow motion being measured: at a time scale of 0.1, 0.4
    // real seconds would count as 0.04.
    slowMoTimeTotal += time.unscaledDeltaTime();
    slowMoTimeContiguous += time.unscaledDeltaTime();
    if (slowMoTimeTotal >= REQUIRED_SLOWMO_TIME_TOTAL)
        reachedRequiredSlowMoTimeTotal = true;
    // The flag stays set after the stretch is reset, so a long enough aim still counts when the
    // player arrives later.
    if (slowMoTimeContiguous >= REQUIRED_SLOWMO_TIME_CONTIGUOUS)
        reachedRequiredSlowMoTimeContiguous = true;
}

void SlowMoTutorialEnforcer::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.gameObject().CompareTag(Tags::PLAYER))
        return;
    engine::Collider2D* goal = goalTrigger.get();
    if (reachedRequiredSlowMoTimeTotal && reachedRequiredSlowMoTimeContiguous) {
        if (goal)
            goal->SetEnabled(true);
        return;
    }
    engine::Log::Info("[SlowMoTutorialEnforcer] the goal stays shut: not enough aiming in slow motion");
    if (goal)
        goal->SetEnabled(false);
    // The level fails here; the front end hears it as any failed level and starts it again.
    // The character goes with it, so that nothing more happens to a run already over.
    if (GameController* gc = gameController.get()) {
        gc->GameOver(false);
        gc->KillPlayer();
    }
    engine::Destroy(gameObject());
}
