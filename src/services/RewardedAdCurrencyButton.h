#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace engine {
class GameObject;
}

// A few coins for a watched ad. The button is shown exactly while an ad is ready; it sits on a
// holder that stays active, so the holder keeps checking while the button is hidden.
class RewardedAdCurrencyButton : public engine::ComponentOf<RewardedAdCurrencyButton> {
public:
    static constexpr float FIRST_CHECK_DELAY = 1.0f;
    static constexpr float CHECK_INTERVAL = 3.0f;

    int CURRENCY_AMOUNT_TO_AWARD = 5;
    // The button shown and hidden; the object with the Button.
    engine::Handle<engine::GameObject> button;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void Update() override;

    void CheckAdStatus();
    void OnClick();
    static void GrantReward(int amount);

private:
    float untilNextCheck_ = FIRST_CHECK_DELAY;
    engine::Event<>::Subscription click_;
};
