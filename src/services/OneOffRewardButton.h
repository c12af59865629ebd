#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "save/SaveState.h"

#include <string>

namespace engine {
class GameObject;
}

// A button that opens an outside page and, the first time ever, pays a few coins for it. The flag
// that says it was paid travels with the record (and through cloud saves), so the reward comes
// once per player, across restarts; the badge shows while it is still to be had.
class OneOffRewardButton : public engine::Component {
public:
    static constexpr int REWARD_AMOUNT = 25;

    // The badge that tells a reward is waiting.
    engine::Handle<engine::GameObject> rewardImage;

    void DescribeFields(engine::Fields& f) override;
    // Shows the badge and follows record reloads (a cloud load may bring a claimed flag).
    void Start() override;
    void OnClick();
    virtual void UpdateBadges();

protected:
    // What each button is.
    virtual const char* ClickedEvent() const = 0;
    virtual const char* ClaimedEvent() const = 0;
    virtual std::string Address() const = 0;
    virtual bool IsClaimed(const SaveState& state) const = 0;
    virtual void MarkClaimed(SaveState& state) const = 0;

    static void ShowBadge(const engine::Handle<engine::GameObject>& badge, bool shown);

private:
    engine::Event<>::Subscription click_;
    engine::Event<SaveState&>::Subscription loadedSubscription_;
};
