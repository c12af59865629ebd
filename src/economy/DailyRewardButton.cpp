/*
 * Runs one day of the reward ladder: it shows what the day gives and pays it out on a click. Both
 * jobs read the same DailyRewardSet through the parent screen. A claim makes all its checks before
 * it touches the record, then marks the day, pays, saves and updates the picture, so a refused
 * claim leaves everything unchanged.
 */
#include "economy/DailyRewardButton.h"

#include "economy/DailyRewardsScreen.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/LocalizationManager.h"
#include "services/TextFormat.h"

using namespace engine;

void DailyRewardButton::DescribeFields(Fields& f)
{
    f("dayNumber", dayNumber);
    f("rewardsScreen", rewardsScreen);
    f("todayImage", todayImage);
    f("collectedImage", collectedImage);
    f("unclaimedChestRewardImage", unclaimedChestRewardImage);
    f("dayNumberText", dayNumberText);
    f("rewardAmountText", rewardAmountText);
    f("button", button);
}

void DailyRewardButton::Awake()
{
    // A screen assigned in the scene takes precedence over the one found among the parents.
    if (!rewardsScreen)
        rewardsScreen = GetComponentInParent<DailyRewardsScreen>();
    if (Button* press = button.get())
        clickSubscription_ = press->onClick.Subscribe([this] { ClaimRewardForDay(); });
}

void DailyRewardButton::Start() { ShowDayTexts(); }

void DailyRewardButton::OnEnable() { ShowDayTexts(); }

// Repeats the parent search for as long as no screen is known, so callers do not depend on Awake
// having found one.
DailyRewardsScreen* DailyRewardButton::Screen()
{
    if (!rewardsScreen)
        rewardsScreen = GetComponentInParent<DailyRewardsScreen>();
    return rewardsScreen.get();
}

// Runs at Start and again on each enabling, so it must give the right picture for days already
// collected as well. Without a reward set only the day number is filled in.
void DailyRewardButton::ShowDayTexts()
{
    if (Text* label = dayNumberText.get())
        label->text = FormatText(LocalizationManager::instance().GetLocalizedValue(LOCALIZED_DAY_KEY), dayNumber);
    DailyRewardsScreen* screen = Screen();
    const DailyRewardSet* set = screen ? screen->RewardSet() : nullptr;
    if (!set)
        return;
    const DailyRewardSet::DayReward reward = set->GetRewardsForDay(dayNumber);
    if (Text* amount = rewardAmountText.get()) {
        // A chest day hides the amount, even if its reward also lists coins.
        amount->gameObject().SetActive(!reward.chest && reward.coins > 0);
        amount->text = "+" + std::to_string(reward.coins);
    }
    // SetAsCollected hides the chest; without the test on collectedImage the next enabling would
    // bring it back.
    if (GameObject* chest = unclaimedChestRewardImage.get(); chest && !(collectedImage && collectedImage->activeSelf()))
        chest->SetActive(reward.chest.has_value());
}

bool DailyRewardButton::ClaimRewardForDay()
{
    SaveState& save = DataManager::instance().saveState;
    // Only the button of the current streak day pays, and only once: on streak day 3, buttons 2
    // and 4 return false.
    if (save.HasClaimedDailyRewardToday() || save.ConsecutiveLoginDays() != dayNumber)
        return false;
    DailyRewardsScreen* screen = Screen();
    const DailyRewardSet* set = screen ? screen->RewardSet() : nullptr;
    if (!set) {
        Log::Error("[DailyRewardButton] No daily reward set: day " + std::to_string(dayNumber) + " cannot be claimed");
        return false;
    }
    const DailyRewardSet::DayReward reward = set->GetRewardsForDay(dayNumber);
    if (reward.Empty()) {
        Log::Error("[DailyRewardButton] Day " + std::to_string(dayNumber) + " has no reward in the daily reward set");
        return false;
    }
    // Checked before the day is marked, since otherwise the claim would be used up with no panel
    // to open the chest.
    if (reward.chest && !screen->RewardChestPanel()) {
        Log::Error("[DailyRewardButton] No chest reward panel to open the chest of day " + std::to_string(dayNumber));
        return false;
    }
    Services::Current().Events().CustomEvent("daily-reward-claimed-" + std::to_string(dayNumber));
    // Marked first: whatever a payout listener does, this day cannot pay a second time.
    save.SetHasClaimedDailyRewardToday(true);
    // A day pays either a chest or coins; when a chest is set, coins in the same reward are not
    // added. The saturating sum stops at the type's limit instead of wrapping to a negative
    // balance.
    if (reward.chest)
        screen->OpenRewardChest(*reward.chest);
    else
        save.SetCurrencyBalance(SaturatingAdd(save.CurrencyBalance(), reward.coins));
    Log::Info("[DailyRewardButton] Claimed day " + std::to_string(dayNumber) + ": " +
              (reward.chest ? "a chest" : std::to_string(reward.coins) + " coins"));
    // Saved after the payout, so the claimed mark and the new coins are written together.
    SaveController::SaveLocal();
    SetAsCollected();
    screen->ShowHint();
    return true;
}

void DailyRewardButton::SetAsTodaysReward()
{
    if (GameObject* image = todayImage.get())
        image->SetActive(true);
}

// Swaps the chest picture for the collected mark, whose active state ShowDayTexts later reads.
void DailyRewardButton::SetAsCollected()
{
    if (GameObject* image = collectedImage.get())
        image->SetActive(true);
    if (GameObject* chest = unclaimedChestRewardImage.get())
        chest->SetActive(false);
}
