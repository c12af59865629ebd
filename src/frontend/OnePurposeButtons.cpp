/*
 * Gives small button components their click handlers through one shared helper, whose subscription
 * they keep in click_. The skip button differs: it has no handler here and switches its own object
 * on and off, asking for ad readiness from a coroutine.
 */
#include "frontend/OnePurposeButtons.h"

#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"

namespace {

engine::Event<>::Subscription OnClick(engine::Component& owner, std::function<void()> handler)
{
    // Without a Button on the owner's object the caller gets an empty subscription and the
    // component does nothing.
    auto* button = owner.GetComponent<engine::Button>();
    return button ? button->onClick.Subscribe(std::move(handler)) : engine::Event<>::Subscription{};
}

} // namespace

void ButtonClick::Start()
{
    click_ = OnClick(*this, [] {
        if (AudioManager* audio = AudioManager::instance())
            audio->PlayButtonClick();
    });
}

void QuitButton::Start()
{
    click_ = OnClick(*this, [this] { engine().RequestQuit(); });
}

void ReturnToTitleButton::Awake()
{
    click_ = OnClick(*this, [] {
        if (SceneController* front = SceneController::instance())
            front->ReturnToTitle();
    });
}

void SkipLevelButton::Start()
{
    // The task belongs to the controller's object, which stays active while this one hides.
    if (SceneController* front = SceneController::instance())
        front->StartCoroutine(KeepChecking());
    else
        Check();
}

engine::Task SkipLevelButton::KeepChecking()
{
    // The coroutine runs on the controller and can outlive this button, so the handle, not this,
    // decides when the loop ends.
    engine::Handle<engine::GameObject> self(gameObject());
    while (self) {
        Check();
        // Counted in real time, so the checks go on while game time stands still.
        co_await engine::WaitForSecondsRealtime(CHECK_INTERVAL);
    }
}

void SkipLevelButton::Check() { gameObject().SetActive(AdManager::IsRewardedAdReady()); }
