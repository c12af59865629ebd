/*
 * Opens a page on each tap and pays a fixed reward the first time that works. The claimed flag in
 * the save state decides both the payment and the badge, so Start, a payment and a reloaded record
 * all go through UpdateBadges. Subclasses supply the address, the event names and the flag.
 */
#include "services/OneOffRewardButton.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"

void OneOffRewardButton::DescribeFields(engine::Fields& f) { f("rewardImage", rewardImage); }

void OneOffRewardButton::Start()
{
    UpdateBadges();
    engine::Handle<OneOffRewardButton> self(this);
    loadedSubscription_ = DataManager::instance().saveState.SubscribeLoaded([self](SaveState&) {
        if (auto* button = self.get())
            button->UpdateBadges();
    });
    if (auto* b = GetComponent<engine::Button>())
        click_ = b->onClick.Subscribe([self] {
            if (auto* button = self.get())
                button->OnClick();
        });
}

void OneOffRewardButton::ShowBadge(const engine::Handle<engine::GameObject>& badge, bool shown)
{
    if (auto* object = badge.get())
        object->SetActive(shown);
}

void OneOffRewardButton::UpdateBadges() { ShowBadge(rewardImage, !IsClaimed(DataManager::instance().saveState)); }

void OneOffRewardButton::OnClick()
{
    auto& services = engine::Services::Current();
    // Sent before the page is tried, so refused and repeated taps are counted as clicks too.
    services.Events().CustomEvent(ClickedEvent());
    // A refused address (a bad setting) is logged by the opener; the page was not shown, so
    // nothing is paid for it.
    if (!services.Opener().OpenURL(Address()))
        return;
    auto& state = DataManager::instance().saveState;
    // Checked after the page has opened: a player already paid still gets the page.
    if (IsClaimed(state))
        return;
    services.Events().CustomEvent(ClaimedEvent());
    state.SetCurrencyBalance(SaturatingAdd(state.CurrencyBalance(), REWARD_AMOUNT));
    // Balance and flag both change before SaveLocal, so one save holds the two together.
    MarkClaimed(state);
    UpdateBadges();
    SaveController::SaveLocal();
}
