#pragma once

#include "economy/DailyRewardSet.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "shared/ChestType.h"
#include "shared/DailyRewardsStatus.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine
class ChestRewardPanel;
class DailyRewardButton;
class LocalizedText;

// The 21-day ladder as a scrolling map of day buttons. When first shown it pans the map to today
// (any touch skips the pan) and marks today and the days already collected. Closing it claims an
// unclaimed reward first: a reward is never skipped by closing.
class DailyRewardsScreen : public engine::ComponentOf<DailyRewardsScreen> {
public:
    static constexpr float PAN_TARGET_MIN_Y = -900.0f;
    static constexpr float PAN_TARGET_MAX_Y = 800.0f;
    static constexpr float PAN_SPEED_MIN = 80.0f;
    static constexpr float PAN_SPEED_MAX = 1600.0f;
    static constexpr float PAN_SPEED_START = 40.0f;
    static constexpr const char* HINT_CLAIM_KEY = "ui_daily_rewards_tap_today";
    static constexpr const char* HINT_COME_BACK_KEY = "ui_come_back_tomorrow";

    // ---- authored ------------------------------------------------------------------------------
    std::string rewardSetPath = DailyRewardSet::DEFAULT_PATH;
    engine::Handle<engine::GameObject> rewardsUnavailableGraphic;
    engine::Handle<engine::RectTransform> progressionMap;
    engine::Handle<engine::Button> closeButton;
    // Under the title: tap today's reward, or come back tomorrow once it is collected.
    engine::Handle<LocalizedText> hintText;
    // Where a day's chest is opened; the first chest reward panel among the screen's canvas (or
    // anywhere) when left empty.
    engine::Handle<ChestRewardPanel> chestRewardPanel;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    int currentDay = 0;
    engine::Handle<DailyRewardButton> todayButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The authored reward set; none (logged once) when it is missing or malformed.
    const DailyRewardSet* RewardSet();
    // The panel a day's chest opens in; a chest day is only claimed when there is one, so its
    // chest is never lost.
    ChestRewardPanel* RewardChestPanel();
    // Shows the panel with a reward chest of this tier, which it opens and pays out.
    void OpenRewardChest(ChestType tier);

    engine::Task PanToRewardDay(int day);
    DailyRewardButton* GetCurrentDayButton(int day) const;
    void SetCollectedDayButtonsGraphics();
    void ShowHint();
    void ClosePanel();
    // Throws std::out_of_range for a value outside the enumeration.
    void SetDailyRewardsScreenGraphic(DailyRewardsStatus rewardsStatus);

private:
    std::optional<DailyRewardSet> rewardSet_;
    bool rewardSetLoaded_ = false;
    engine::Event<>::Id closeRoute_ = 0;
};
