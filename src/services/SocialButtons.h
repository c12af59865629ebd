#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/UiEventReceiver.h"

// The game-services screens. A player who is not signed in is asked to sign in first.

// Shows the endless leaderboard, only once sign-in worked.
class LeaderboardButton : public engine::ComponentOf<LeaderboardButton> {
public:
    void Start() override { EnableButton(); }
    void EnableButton();
    void TryViewLeaderboard();

private:
    engine::Event<>::Subscription click_;
};

// Shows the achievements; the platform's own screen handles a failed sign-in.
class AchievementButton : public engine::ComponentOf<AchievementButton> {
public:
    void Start() override { EnableButton(); }
    void EnableButton();
    void ViewAchievements();

private:
    engine::Event<>::Subscription click_;
};

// The same screens for buttons bound in a scene ("ViewLeaderboard", "ViewAchievements"): all
// leaderboards, and no analytics.
class SocialController : public engine::ComponentOf<SocialController>, public engine::UiEventReceiver {
public:
    static void ViewLeaderboard();
    static void ViewAchievements();
    void UiEvents(engine::UiEventTable& events) override;
};
