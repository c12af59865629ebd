/*
 * Shows a rewarded ad with input switched off, and in the result callback pays any reward,
 * restores input and notifies the caller, in that order.
 */
#include "services/AdManager.h"

#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/InputGate.h"

void AdManager::ShowRewardedAd(std::function<void()> rewardCompleteCallback, std::function<void()> ended)
{
    engine::InputGate::Current().Toggle(false);
    engine::Services::Current().Rewarded().Show(
        REWARDED_PLACEMENT,
        [reward = std::move(rewardCompleteCallback), ended = std::move(ended)](engine::ShowResult result) {
            engine::Log::Info(std::string("[AdManager] Rewarded ad ended: ") + engine::ToString(result));
            // Either callback may be empty, and calling an empty std::function throws, hence the
            // checks.
            if (result == engine::ShowResult::Finished && reward)
                reward();
            engine::InputGate::Current().Toggle(true);
            if (ended)
                ended();
        });
}

bool AdManager::IsRewardedAdReady() { return engine::Services::Current().Rewarded().IsReady(REWARDED_PLACEMENT); }
