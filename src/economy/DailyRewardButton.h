#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class DailyRewardsScreen;

// One day on the daily rewards map. Only today's button claims, and only once a day.
class DailyRewardButton : public engine::ComponentOf<DailyRewardButton> {
public:
    static constexpr const char* LOCALIZED_DAY_KEY = "daily_rewards_day_number";

    // ---- authored ------------------------------------------------------------------------------
    int dayNumber = 1;
    engine::Handle<DailyRewardsScreen> rewardsScreen; // found among the parents when left empty
    engine::Handle<engine::GameObject> todayImage;
    engine::Handle<engine::GameObject> collectedImage;
    engine::Handle<engine::GameObject> unclaimedChestRewardImage; // optional
    engine::Handle<engine::Text> dayNumberText;
    engine::Handle<engine::Text> rewardAmountText; // optional: the day's coins
    engine::Handle<engine::Button> button;
    void DescribeFields(engine::Fields& f) override;

    int DayNumber() const { return dayNumber; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // The button's click (subscribed in Awake). Returns true when this call paid today's reward.
    bool ClaimRewardForDay();
    void SetAsTodaysReward();
    void SetAsCollected();

private:
    DailyRewardsScreen* Screen();
    void ShowDayTexts();

    engine::Event<>::Subscription clickSubscription_;
};
