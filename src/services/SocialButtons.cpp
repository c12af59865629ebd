/*
 * Handles taps on the leaderboard, achievements and rating buttons. The button components connect
 * themselves in Start through BindClick, while SocialController offers its handlers by name. The
 * game-services screens pass through AfterSignIn, which opens them now, after sign-in or not at
 * all; rating skips sign-in and hands a store address to the opener.
 */
#include "services/SocialButtons.h"
#include "services/RateButton.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/GameServicesConfig.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace {

engine::PlatformServices& Platform() { return engine::Services::Current(); }

// Runs `show` at once for a signed-in player; otherwise after sign-in, when it worked or when
// `evenIfSignInFails`.
void AfterSignIn(std::function<void()> show, bool evenIfSignInFails)
{
    auto& games = Platform().Games();
    if (games.IsSignedIn()) {
        show();
        return;
    }
    // The callback can outlive this call, so it owns `show` and the flag; a reference to either
    // would dangle.
    games.SignIn([show = std::move(show), evenIfSignInFails](bool success) {
        if (!success)
            engine::Log::Warning("[SocialController] Sign-in failed");
        if (success || evenIfSignInFails)
            show();
    });
}

// Takes the handler as a member pointer, so one function serves the different button classes.
// Without a Button on the object the result is an empty subscription and taps do nothing.
template <typename Owner> engine::Event<>::Subscription BindClick(Owner& owner, void (Owner::*handler)())
{
    auto* button = owner.template GetComponent<engine::Button>();
    if (!button)
        return {};
    engine::Handle<Owner> self(&owner);
    return button->onClick.Subscribe([self, handler] {
        if (auto* o = self.get())
            (o->*handler)();
    });
}

} // namespace

void LeaderboardButton::EnableButton() { click_ = BindClick(*this, &LeaderboardButton::TryViewLeaderboard); }

void LeaderboardButton::TryViewLeaderboard()
{
    Platform().Events().CustomEvent("leaderboard-button-clicked");
    // The lambda captures nothing of the button and fetches the services again when it runs, so it
    // still works if the button is gone by the time sign-in ends.
    AfterSignIn(
        [] {
            auto& games = Platform().Games();
            games.ShowLeaderboardUI(engine::GameServicesConfig::Load(engine::Engine::Current().assetsDir().string())
                                        .LeaderboardId("endless_score"));
        },
        false);
}

void AchievementButton::EnableButton() { click_ = BindClick(*this, &AchievementButton::ViewAchievements); }

void AchievementButton::ViewAchievements()
{
    Platform().Events().CustomEvent("achievements-button-clicked");
    AfterSignIn([] { Platform().Games().ShowAchievementsUI(); }, true);
}

void SocialController::ViewLeaderboard()
{
    AfterSignIn([] { Platform().Games().ShowLeaderboardUI(); }, true);
}

void SocialController::ViewAchievements()
{
    AfterSignIn([] { Platform().Games().ShowAchievementsUI(); }, true);
}

void SocialController::UiEvents(engine::UiEventTable& events)
{
    events("ViewLeaderboard", [] { ViewLeaderboard(); });
    events("ViewAchievements", [] { ViewAchievements(); });
}

void RateButton::Start() { click_ = BindClick(*this, &RateButton::OnClick); }

std::string RateButton::StoreAddress() { return "market://details?id=" + Platform().Settings().packageId; }

void RateButton::OnClick()
{
    Platform().Events().CustomEvent("rate-button-clicked");
    Platform().Opener().OpenURL(StoreAddress());
}
