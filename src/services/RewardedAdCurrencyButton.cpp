#include "services/RewardedAdCurrencyButton.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/AdManager.h"

void RewardedAdCurrencyButton::DescribeFields(engine::Fields& f)
{
    f("CURRENCY_AMOUNT_TO_AWARD", CURRENCY_AMOUNT_TO_AWARD);
    f("button", button);
}

void RewardedAdCurrencyButton::Start()
{
    CheckAdStatus();
    if (auto* object = button.get())
        if (auto* b = object->GetComponent<engine::Button>()) {
            engine::Handle<RewardedAdCurrencyButton> self(this);
            click_ = b->onClick.Subscribe([self] {
                if (auto* logic = self.get())
                    logic->OnClick();
            });
        }
}

void RewardedAdCurrencyButton::Update()
{
    untilNextCheck_ -= engine::Engine::Current().time().unscaledDeltaTime();
    if (untilNextCheck_ > 0)
        return;
    untilNextCheck_ = CHECK_INTERVAL;
    CheckAdStatus();
}

void RewardedAdCurrencyButton::CheckAdStatus()
{
    if (auto* object = button.get())
        object->SetActive(AdManager::IsRewardedAdReady());
}

void RewardedAdCurrencyButton::OnClick()
{
    // The reward does not need the button: a player who watched to the end is paid even if the
    // screen went away meanwhile.
    AdManager::ShowRewardedAd([amount = CURRENCY_AMOUNT_TO_AWARD] { GrantReward(amount); });
    // While it plays no second ad is ready: the button goes at once rather than at the next check.
    CheckAdStatus();
}

void RewardedAdCurrencyButton::GrantReward(int amount)
{
    engine::Services::Current().Events().CustomEvent("bonus-currency-ad-completed");
    auto& state = DataManager::instance().saveState;
    state.SetCurrencyBalance(SaturatingAdd(state.CurrencyBalance(), amount));
    SaveController::SaveLocal();
}
