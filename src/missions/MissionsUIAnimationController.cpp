/*
 * Wraps a claim animation in two callbacks, one that brings in the new missions and one that ends
 * the claim. Play stores both and fires the trigger; the clip's events then reach them through the
 * handlers bound in AnimationEvents. Each callback is emptied before it runs, so the clip, the
 * watchdog and the path without an animation can share the same handlers and none runs twice.
 */
#include "missions/MissionsUIAnimationController.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/ItemButton.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "services/AudioManager.h"

using namespace engine;

void MissionsUIAnimationController::DescribeFields(Fields& f)
{
    f("anim", anim);
    f("itemButtonTemplate", itemButtonTemplate);
    f("gearRewardParent", gearRewardParent);
}

void MissionsUIAnimationController::AnimationEvents(AnimationEventTable& events)
{
    events("AnimEv_ShowNewMissionsNow", [this] { AnimEv_ShowNewMissionsNow(); });
    events("AnimEv_AnimFinished", [this] { AnimEv_AnimFinished(); });
    events("AnimEv_PlaySound", [this](const AnimationEvent& e) { AnimEv_PlaySound(e.stringParameter); });
}

void MissionsUIAnimationController::PlayClaimCoinsAndGetNewMissions(std::function<void()> showNewMissions,
                                                                    std::function<void()> finished)
{
    Play(ANIM_KEY_CLAIM_COINS, std::move(showNewMissions), std::move(finished));
}

void MissionsUIAnimationController::PlayClaimGearAndGetNewMissions(std::function<void()> showNewMissions,
                                                                   std::function<void()> finished,
                                                                   const std::vector<int>& gearItemIds)
{
    // The tiles are built before the trigger is set, so the gear is in place when the clip starts.
    ShowGearItems(gearItemIds);
    Play(ANIM_KEY_CLAIM_GEAR, std::move(showNewMissions), std::move(finished));
}

void MissionsUIAnimationController::Play(const char* trigger, std::function<void()> showNewMissions,
                                         std::function<void()> finished)
{
    // Stored before the animator is checked, because the fallback below runs them through the same
    // handlers. Callbacks still waiting from an earlier call are replaced and will not run.
    showNewMissionsCallback = std::move(showNewMissions);
    animFinishedCallback = std::move(finished);
    Animator* animator = anim.get();
    if (!animator || !animator->hasController() || !animator->isActiveAndEnabled()) {
        Log::Warning("[MissionsUIAnimationController] No claim animation to play: showing the new missions at once");
        AnimEv_ShowNewMissionsNow();
        AnimEv_AnimFinished();
        return;
    }
    animator->SetTrigger(trigger);
    // A watchdog left from an earlier claim would cut this one short: started 3 seconds ago, it
    // would fire after only 1 second of the new clip.
    StopCoroutine(watchdog_);
    watchdog_ = StartCoroutine(Watchdog());
}

Task MissionsUIAnimationController::Watchdog()
{
    // Waits in real time, so a time scale of zero does not hold it up.
    co_await WaitForSecondsRealtime(WATCHDOG_SECONDS);
    if (showNewMissionsCallback || animFinishedCallback) {
        Log::Error("[MissionsUIAnimationController] The claim animation did not finish; finishing it");
        AnimEv_ShowNewMissionsNow();
        AnimEv_AnimFinished();
    }
}

void MissionsUIAnimationController::ShowGearItems(const std::vector<int>& gearItemIds)
{
    GameObject* parent = gearRewardParent.get();
    if (!parent)
        return;
    // The loop walks a copy of the list, since taking a child off its parent changes the parent's
    // own.
    const std::vector<Transform*> children = parent->transform().children();
    for (Transform* child : children) {
        child->SetParent(nullptr, false);
        Destroy(child->gameObject());
    }
    const GameObject* tileTemplate = engine().resources().LoadTemplate(itemButtonTemplate);
    if (!tileTemplate) {
        Log::Error("[MissionsUIAnimationController] No item tile \"" + itemButtonTemplate + "\" to show the gear with");
        return;
    }
    for (int id : gearItemIds) {
        const CosmeticItem* item = CosmeticCatalogue::FindItem(id);
        // An unknown id loses only its own tile; the remaining gear is still shown.
        if (!item) {
            Log::Error("[MissionsUIAnimationController] The gear reward " + std::to_string(id) +
                       " is not in the catalogue");
            continue;
        }
        GameObject& tile = Instantiate(*tileTemplate, parent->transform());
        tile.SetName("Gear" + std::to_string(id));
        if (ItemButton* button = tile.GetComponent<ItemButton>()) {
            // Shown, not sold: no lock, badges or clicks on the reward.
            button->isInteractable = false;
            button->SetItem(*item);
        }
    }
}

void MissionsUIAnimationController::AnimEv_ShowNewMissionsNow()
{
    // Emptied before the call: a repeated event finds nothing to run, and a callback that starts
    // another claim does not have its new callbacks wiped afterwards.
    if (auto callback = std::exchange(showNewMissionsCallback, nullptr))
        callback();
}

void MissionsUIAnimationController::AnimEv_AnimFinished()
{
    StopCoroutine(watchdog_);
    watchdog_ = 0;
    // The new missions always come before the end, even from a clip that forgot to say so.
    AnimEv_ShowNewMissionsNow();
    if (auto callback = std::exchange(animFinishedCallback, nullptr))
        callback();
}

void MissionsUIAnimationController::AnimEv_PlaySound(const std::string& sound)
{
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    if (auto clip = engine().Get<Audio>().LoadClip(sound))
        audio->PlaySound(clip);
}
