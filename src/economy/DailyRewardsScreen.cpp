/*
 * Runs the daily rewards map: loads the reward set, pans to the current login day, marks the day
 * buttons and opens chests. Start reads the login day count from the save record, and the pan,
 * today's mark and the collected marks all follow from that one number. ClosePanel claims through
 * the button Start stored in todayButton, then hides the screen. The chest panel is looked up on
 * demand and kept in its handle.
 */
#include "economy/DailyRewardsScreen.h"

#include "economy/ChestRewardPanel.h"
#include "economy/DailyRewardButton.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "save/DataManager.h"
#include "services/LocalizedText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

using namespace engine;

void DailyRewardsScreen::DescribeFields(Fields& f)
{
    f("rewardSetPath", rewardSetPath);
    f("rewardsUnavailableGraphic", rewardsUnavailableGraphic);
    f("progressionMap", progressionMap);
    f("closeButton", closeButton);
    f("hintText", hintText);
    f("chestRewardPanel", chestRewardPanel);
}

// Loads the set up front, so a bad asset shows in the log when the screen wakes and not at the
// first claim.
void DailyRewardsScreen::Awake() { RewardSet(); }

const DailyRewardSet* DailyRewardsScreen::RewardSet()
{
    if (!rewardSetLoaded_) {
        // Set before the load and left set when it fails, so a bad asset is not read and logged
        // again on each call.
        rewardSetLoaded_ = true;
        rewardSet_ = DailyRewardSet::Load(rewardSetPath);
    }
    // The pointer leads into this component's own optional, so callers must not keep it longer
    // than the screen.
    return rewardSet_ ? &*rewardSet_ : nullptr;
}

ChestRewardPanel* DailyRewardsScreen::RewardChestPanel()
{
    if (!chestRewardPanel) {
        // Climbs to the topmost transform, so the panel is found wherever it sits under the same
        // root.
        Transform* canvas = &transform();
        while (canvas->parent())
            canvas = canvas->parent();
        if (auto* own = canvas->gameObject().GetComponentInChildren<ChestRewardPanel>(true))
            chestRewardPanel = own;
    }
    // Second choice is the first panel the world lists. A failed search is not remembered, so the
    // next call looks again.
    if (!chestRewardPanel)
        if (auto found = engine().world().FindObjectsOfType<ChestRewardPanel>(true); !found.empty())
            chestRewardPanel = found.front();
    return chestRewardPanel.get();
}

void DailyRewardsScreen::OpenRewardChest(ChestType tier)
{
    ChestRewardPanel* panel = RewardChestPanel();
    if (!panel)
        return;
    // The flow controller is optional. The panel's object is activated below in either case, so a
    // chest also opens in a scene without the controller.
    if (SceneController* flow = SceneController::instance())
        flow->ShowChestRewardPanel();
    panel->gameObject().SetActive(true);
    panel->DisplayRewardChestPageOfType(tier);
}

void DailyRewardsScreen::Start()
{
    const SaveState& save = DataManager::instance().saveState;
    currentDay = save.ConsecutiveLoginDays();
    StartCoroutine(PanToRewardDay(currentDay));
    if (Button* close = closeButton.get())
        closeRoute_ = close->onClick.Add([this] { ClosePanel(); });
    // When no button carries this day, todayButton stays empty and ClosePanel has nothing to claim
    // through.
    if (DailyRewardButton* today = GetCurrentDayButton(currentDay)) {
        todayButton = today;
        today->SetAsTodaysReward();
        // Comes after SetAsTodaysReward, so the collected look is applied last on a day that is
        // already claimed.
        if (save.HasClaimedDailyRewardToday())
            today->SetAsCollected();
    }
    SetCollectedDayButtonsGraphics();
    ShowHint();
}

void DailyRewardsScreen::ShowHint()
{
    // Reads the claim state at the moment of the call, so the text changes only when ShowHint is
    // called again.
    if (LocalizedText* hint = hintText.get())
        hint->SetKey(DataManager::instance().saveState.HasClaimedDailyRewardToday() ? HINT_COME_BACK_KEY
                                                                                    : HINT_CLAIM_KEY);
}

void DailyRewardsScreen::OnDestroy()
{
    // closeRoute_ is 0 until Start has added the handler, so a screen destroyed earlier removes
    // nothing. The handler captures this and must not outlive the component.
    if (Button* close = closeButton.get(); close && closeRoute_)
        close->onClick.Remove(closeRoute_);
}

DailyRewardButton* DailyRewardsScreen::GetCurrentDayButton(int day) const
{
    for (DailyRewardButton* button : gameObject().GetComponentsInChildren<DailyRewardButton>(true))
        if (button->DayNumber() == day)
            return button;
    return nullptr;
}

void DailyRewardsScreen::SetCollectedDayButtonsGraphics()
{
    // Strictly below today: on day 5 the buttons 1 to 4 are marked, and button 5 is left to Start,
    // which checks whether it was claimed.
    for (DailyRewardButton* button : gameObject().GetComponentsInChildren<DailyRewardButton>(true))
        if (button->DayNumber() < currentDay)
            button->SetAsCollected();
}

Task DailyRewardsScreen::PanToRewardDay(int day)
{
    RectTransform* map = progressionMap.get();
    DailyRewardButton* dayButton = GetCurrentDayButton(day);
    RectTransform* place = dayButton ? dayButton->GetComponent<RectTransform>() : nullptr;
    if (!map || !place)
        co_return;
    const float startY = map->anchoredPosition.y;
    // Moving the map by the negated button position brings the button to the centre line, within
    // limits. A button at y -300 gives a target of 300; one at y 1200 would give -1200 and is held
    // at -900.
    const float targetY = std::clamp(-place->anchoredPosition.y, PAN_TARGET_MIN_Y, PAN_TARGET_MAX_Y);
    const float total = std::abs(targetY - startY);
    const float direction = targetY >= startY ? 1.0f : -1.0f;
    float speed = PAN_SPEED_START;
    float travelled = 0.0f;
    while (travelled < total) {
        co_await NextFrame();
        // The map can be destroyed while the coroutine waits for the frame, so the handle is
        // tested before the raw pointer is used again.
        if (!progressionMap)
            co_return;
        // Eases out and in: slow at both ends, fastest half way.
        const float step = std::min(speed * engine().time().unscaledDeltaTime(), total - travelled);
        // The step was cut to the distance left, so the map does not run past the target.
        travelled += step;
        map->anchoredPosition.y += direction * step;
        // With a total of 800, the speed is about 1131 at 200 travelled and 1600 at 400. Near the
        // end the sine approaches 0, and the lower limit of 80 keeps the map from crawling.
        // PAN_SPEED_START therefore counts for the first step only. The total is above 0 here, or
        // the loop would not have been entered.
        speed = std::clamp(PAN_SPEED_MAX * std::sin(std::numbers::pi_v<float> * travelled / total), PAN_SPEED_MIN,
                           PAN_SPEED_MAX);
        // A press ends the pan where it stands after this frame's step; the map does not jump to
        // the target.
        if (engine().input().GetMouseButtonDown())
            co_return;
    }
}

void DailyRewardsScreen::ClosePanel()
{
    if (!DataManager::instance().saveState.HasClaimedDailyRewardToday())
        if (DailyRewardButton* today = todayButton.get())
            today->ClaimRewardForDay();
    gameObject().SetActive(false);
    // Tested after this object is switched off, so the overlay counts as active here only when it
    // is another object, such as a parent.
    if (SceneController* flow = SceneController::instance())
        if (const GameObject* overlay = flow->dailyRewardScreen.get(); overlay && overlay->activeInHierarchy())
            flow->HideDailyRewardsScreen();
}

void DailyRewardsScreen::SetDailyRewardsScreenGraphic(DailyRewardsStatus rewardsStatus)
{
    GameObject* graphic = rewardsUnavailableGraphic.get();
    // There is no default label, so a compiler that checks enum switches can point out a status
    // added later.
    switch (rewardsStatus) {
    case DailyRewardsStatus::Claimed:
    case DailyRewardsStatus::Available:
        if (graphic)
            graphic->SetActive(false);
        return;
    case DailyRewardsStatus::Unavailable:
        if (graphic)
            graphic->SetActive(true);
        return;
    }
    throw std::out_of_range("rewardsStatus");
}
