#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
} // namespace engine

// The coin label of the menus. It shows the record's balance, grows and chimes when coins come
// in, and pulses when a purchase is refused; spending only changes the number.
class CurrencyBalance : public engine::ComponentOf<CurrencyBalance> {
public:
    static constexpr float GROW_DELAY = 0.01f;
    static constexpr float GROWN_SCALE = 1.5f;
    static constexpr float SHRINK_DURATION = 1.0f;

    engine::Handle<engine::Text> textComponent;
    engine::Handle<engine::Animator> pulseAnimation; // optional: fires "Pulse"
    engine::Handle<engine::AudioSource> coinIncreaseSource;
    int prevBalance = -1;

    void DescribeFields(engine::Fields& f) override;
    // Finds its text and audio source, follows the balance and shows it.
    void Start() override;
    void OnDestroy() override;

    void OnCurrencyBalanceUpdated(int balance);
    void OnCurrencyBalanceDeclined();

private:
    engine::Task ShowBalanceChange(int balance);

    engine::Event<int>::Subscription updatedSubscription_;
    engine::Event<>::Subscription declinedSubscription_;
};
