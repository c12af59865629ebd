/*
 * Shows the saved balance and reacts to its changes. Start subscribes to the save state's events
 * and then sends the current balance through the same handler, so first display and later updates
 * share one path.
 */
#include "economy/CurrencyBalance.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"

#include <string>

using namespace engine;

void CurrencyBalance::DescribeFields(Fields& f)
{
    f("textComponent", textComponent);
    f("pulseAnimation", pulseAnimation);
    f("coinIncreaseSource", coinIncreaseSource);
}

void CurrencyBalance::Start()
{
    if (!textComponent)
        textComponent = GetComponent<Text>();
    if (!coinIncreaseSource)
        coinIncreaseSource = GetComponent<AudioSource>();
    SaveState& record = DataManager::instance().saveState;
    updatedSubscription_ =
        record.OnCurrencyBalanceUpdated.Subscribe([this](int balance) { OnCurrencyBalanceUpdated(balance); });
    declinedSubscription_ = record.OnCurrencyBalanceDeclined.Subscribe([this] { OnCurrencyBalanceDeclined(); });
    if (record.Data())
        OnCurrencyBalanceUpdated(record.CurrencyBalance());
}

void CurrencyBalance::OnDestroy()
{
    // The callbacks capture this, so they must not outlive the component.
    updatedSubscription_.Reset();
    declinedSubscription_.Reset();
}

void CurrencyBalance::OnCurrencyBalanceUpdated(int balance)
{
    if (Text* label = textComponent.get())
        label->text = std::to_string(balance);
    if (gameObject().activeInHierarchy())
        StartCoroutine(ShowBalanceChange(balance));
    else
        prevBalance = balance;
}

Task CurrencyBalance::ShowBalanceChange(int balance)
{
    // The initial -1 means nothing was shown yet, so the first balance is silent. After that, 100
    // to 150 celebrates and 150 to 120 does not.
    const bool rose = prevBalance != -1 && balance > prevBalance;
    prevBalance = balance;
    if (!rose)
        co_return;
    // Stops a shrink still running from an earlier rise, which would fight over the scale.
    Tweens::Kill(gameObject());
    co_await WaitForSeconds(GROW_DELAY);
    transform().SetLocalScale({GROWN_SCALE, GROWN_SCALE, 1});
    Tweens::Scale(transform(), Vector3{1, 1, 1}, SHRINK_DURATION);
    if (AudioSource* coinSound = coinIncreaseSource.get())
        coinSound->Play();
}

void CurrencyBalance::OnCurrencyBalanceDeclined()
{
    if (Animator* pulse = pulseAnimation.get())
        pulse->SetTrigger("Pulse");
}
