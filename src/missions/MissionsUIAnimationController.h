#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "platform/anim/AnimationEventReceiver.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

// The claim animation of the mission screen. Its clips call AnimEv_ShowNewMissionsNow when the
// new cards are to appear and AnimEv_AnimFinished at the end. Should they never come (no clip, a
// clip without its events), a watchdog runs both after a few seconds: the screen never stays
// blocked.
class MissionsUIAnimationController : public engine::ComponentOf<MissionsUIAnimationController>,
                                      public engine::AnimationEventReceiver {
public:
    static constexpr const char* ANIM_KEY_CLAIM_COINS = "ClaimCoinReward";
    static constexpr const char* ANIM_KEY_CLAIM_GEAR = "ClaimGearReward";
    static constexpr float WATCHDOG_SECONDS = 4.0f;

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<engine::Animator> anim;
    std::string itemButtonTemplate = "UI/Shop/ItemButton";
    engine::Handle<engine::GameObject> gearRewardParent;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    std::function<void()> showNewMissionsCallback;
    std::function<void()> animFinishedCallback;

    void PlayClaimCoinsAndGetNewMissions(std::function<void()> showNewMissions, std::function<void()> finished);
    void PlayClaimGearAndGetNewMissions(std::function<void()> showNewMissions, std::function<void()> finished,
                                        const std::vector<int>& gearItemIds);

    void AnimEv_ShowNewMissionsNow();
    void AnimEv_AnimFinished();
    void AnimEv_PlaySound(const std::string& sound);

    void AnimationEvents(engine::AnimationEventTable& events) override;

private:
    void Play(const char* trigger, std::function<void()> showNewMissions, std::function<void()> finished);
    engine::Task Watchdog();
    void ShowGearItems(const std::vector<int>& gearItemIds);

    engine::TaskId watchdog_ = 0;
};
