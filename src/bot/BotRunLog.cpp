/*
 * Counts the watched character's live and resting frames call by call, and files the live count as
 * a finished run when its Died event fires.
 */
#include "bot/BotRunLog.h"

#include "platform/Engine.h"
#include "run/PlayerController.h"

#include <nlohmann/json.hpp>
#include <algorithm>

void BotRunLog::Watch(PlayerController* player)
{
    if (player != watched_.get()) {
        watched_ = player;
        // Subscribing only when the character changes keeps one death from being recorded once per
        // frame watched.
        died_ = player ? player->Died.Subscribe([this] { OnDied(); }) : engine::Event<>::Subscription();
        liveFrames_ = 0;
    }
    if (player && player->hasGameStarted && !player->IsDead()) {
        ++liveFrames_;
        // Resting is counted once the run is going: the camera waits for the first launch.
        const bool resting = player->isLanded && player->jumpCount == 0 && player->tickLevelTimer;
        // Rests of 5 and then 3 frames, with a jump between, leave the longest at 5.
        restFrames_ = resting ? restFrames_ + 1 : 0;
        longestRest_ = std::max(longestRest_, restFrames_);
    }
    auto& summary = engine_.summary();
    summary["live_run_frames"] = liveFrames_;
    summary["longest_rest_frames"] = longestRest_;
}

void BotRunLog::OnDied()
{
    PlayerController* p = watched_.get();
    const std::string cause = p && !p->CauseOfDeath().empty() ? p->CauseOfDeath() : "unknown";
    ++causes_[cause];
    runFrames_.push_back(liveFrames_);
    liveFrames_ = 0;
    // While the same character stays watched nothing subscribes again, so it ends one run at most.
    died_ = engine::Event<>::Subscription();
    WriteSummary();
}

void BotRunLog::WriteSummary()
{
    auto& summary = engine_.summary();
    summary["run_frames"] = runFrames_;
    summary["death_causes"] = causes_;
}
