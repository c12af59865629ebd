/*
 * Drives the frontend's back key, network-dependent buttons and popup queue through a test engine.
 * Each test builds its own objects in code, steps the engine so that their components run, then
 * reads their public state. The fixture registers the game's components and installs the fake
 * services before a test creates anything. The popup tests cover three ends of a popup: its end
 * event called by hand, the event coming from the animator, and an animator that is stuck or
 * destroyed so that the event cannot come.
 */
#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "frontend/BackButton.h"
#include "frontend/ButtonConnectionManager.h"
#include "frontend/PopupAnimationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UiHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services = services_testing::InstallFakeServices(engine);
    }

    // Each click is counted through the pointer, so the counter has to outlive the last key press.
    // The tests pass locals of their own body.
    BackButton& MakeBackButton(const std::string& name, int priority, int* clicks)
    {
        auto& o = CreateGameObject(name);
        o.AddComponent<Button>().onClick.Add([clicks] { ++*clicks; });
        auto& back = o.AddComponent<BackButton>();
        back.priority = priority;
        return back;
    }

    // The mission screen's popup: the authored animation on a panel, one icon image.
    PopupAnimationManager& MakePopup()
    {
        auto& o = CreateGameObject("popup");
        auto& panel = CreateGameObject("Panel", &o.transform());
        auto& animator = o.AddComponent<Animator>();
        animator.controller = "Animators/Missions/Popup";
        animator.unscaledTime = true;
        auto& popup = o.AddComponent<PopupAnimationManager>();
        // The animator sits on the manager's own object, so a test that points anim elsewhere can
        // get this one back with GetComponent.
        popup.anim = &animator;
        popup.popupImages.push_back(CreateGameObject("icon", &panel.transform()).AddComponent<Image>());
        return popup;
    }
    // Reads the first image, so the popup needs at least one in popupImages.
    static std::string ShownIcon(const PopupAnimationManager& popup) { return popup.popupImages[0]->sprite.path(); }

    // Gives the press and the release a frame each, so that a second call is a new press and not a
    // key still held down.
    void PressBack()
    {
        engine->input().InjectKey(Key::Escape, true);
        engine.Step();
        engine->input().InjectKey(Key::Escape, false);
        engine.Step();
    }

    testing_support::TestEngine engine;
    FakeServices* services = nullptr;
};

} // namespace

TEST_F(UiHelpers, TheBackKeyClicksTheHighestPriorityButtonTheFirstEnabledAmongEquals)
{
    PressBack(); // with no back button the key does nothing
    int first = 0, second = 0, low = 0;
    MakeBackButton("low", 1, &low);
    BackButton& a = MakeBackButton("first", 5, &first);
    MakeBackButton("second", 5, &second);
    engine.Step();
    PressBack();
    // The two buttons of priority 5 beat the one of priority 1, and of the two the one made first
    // wins. The counters only grow from zero, so a sum of 0 proves that neither of the others was
    // clicked.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second + low, 0);

    // With this button inactive the remaining priorities are 5 and 1, so the key goes to "second".
    a.gameObject().SetActive(false);
    PressBack();
    EXPECT_EQ(second, 1) << "disabling the winner hands the key to the next";
    EXPECT_EQ(first, 1);
}

TEST_F(UiHelpers, OfflineTheRateButtonHidesAndTheSocialButtonsFollowTheSignIn)
{
    auto& o = CreateGameObject("connections");
    auto& manager = o.AddComponent<ButtonConnectionManager>();
    manager.btnAchieve = CreateGameObject("achievements");
    manager.btnLeader = CreateGameObject("leaderboard");
    manager.btnRate = CreateGameObject("rate");
    // The failing reply is in place before the first step, so a probe made in the next three
    // frames already meets it.
    services->web.RespondError(services->settings.reachabilityProbeUrl, "no network");
    engine.Step(3);
    EXPECT_FALSE(manager.btnRate->activeSelf());
    EXPECT_FALSE(manager.btnAchieve->activeSelf()) << "not signed in";
    EXPECT_FALSE(manager.btnLeader->activeSelf());

    // A later probe that gets through brings the rate button back.
    services->web.RespondText(services->settings.reachabilityProbeUrl, "ok");
    // 360 frames, six seconds at sixty a second, leave time for another probe after the failed
    // one.
    engine.Step(6 * 60);
    EXPECT_TRUE(manager.btnRate->activeSelf());
}

TEST_F(UiHelpers, PopupsAskedForDuringOneAnimationPlayOneAfterAnotherInOrder)
{
    // This popup has no animator, so nothing ends a popup except the calls to AnimEv_PopupFinished
    // below.
    auto& o = CreateGameObject("popup");
    auto& popup = o.AddComponent<PopupAnimationManager>();
    auto& icon = CreateGameObject("icon", &o.transform());
    popup.popupImages.push_back(icon.AddComponent<Image>());
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/missions"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/shop"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/settings"));
    // No step was needed: an idle manager shows the first popup within the call. The other two
    // wait, so queued() counts 2 and leaves out the one on screen.
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/missions");
    EXPECT_EQ(popup.queued(), 2u);
    popup.AnimEv_PopupFinished();
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/shop");
    popup.AnimEv_PopupFinished();
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/settings");
    // The queue is empty by now, but the manager stays busy until the last popup has reported its
    // own end.
    EXPECT_TRUE(popup.playingAnimation());
    popup.AnimEv_PopupFinished();
    EXPECT_FALSE(popup.playingAnimation());
}

TEST_F(UiHelpers, APopupWhoseAnimationNeverReportsItsEndIsEndedByTheWatchdogAndTheNextShows)
{
    PopupAnimationManager& popup = MakePopup();
    engine.Step();
    popup.anim->speed = 0; // stuck on its first frame: the end event never comes
    testing_support::LogCapture log;
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/missions"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/shop"));
    engine.Step(2);
    ASSERT_TRUE(popup.anim->IsInState("Show"));
    // The length is read while the Show state is current. The check that it is over a second keeps
    // a missing or zero length from making the waits below meaningless.
    const float clip = popup.anim->currentClipLength();
    ASSERT_GT(clip, 1.0f);

    // Stops 0.2 s short of the limit, which is the clip's length plus the overrun; the next 0.4 s
    // carry it about 0.2 s past. The margins absorb the two frames already spent.
    engine.StepSeconds(clip + PopupAnimationManager::POPUP_OVERRUN_SECONDS - 0.2);
    EXPECT_EQ(ShownIcon(popup), "UI/Icons/missions") << "a popup is given its length and the overrun";
    engine.StepSeconds(0.4);
    EXPECT_EQ(ShownIcon(popup), "UI/Icons/shop");
    EXPECT_EQ(popup.queued(), 0u);
    EXPECT_TRUE(log.AnyContaining("[PopupAnimationManager] A popup did not end"));

    // Running again, the next popup ends on its own event.
    popup.anim->speed = 1;
    // The second popup began while the speed was 0 and has its whole clip still to play, hence the
    // full length and a little more.
    engine.StepSeconds(clip + 0.2);
    EXPECT_FALSE(popup.playingAnimation());
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/settings"));
    EXPECT_EQ(ShownIcon(popup), "UI/Icons/settings") << "the queue is free again";
}

TEST_F(UiHelpers, APopupWhoseAnimatorWasDestroyedIsDroppedAndTheQueueKeepsMoving)
{
    PopupAnimationManager& popup = MakePopup();
    // The animator is on a separate object so that it can be destroyed while the manager lives on.
    auto& other = CreateGameObject("other popup");
    auto& gone = other.AddComponent<Animator>();
    gone.controller = "Animators/Missions/Popup";
    popup.anim = &gone;
    engine.Step();
    testing_support::LogCapture log;
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/missions"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/shop"));
    Destroy(other); // in the middle of the first popup, with a scene change, say
    engine.Step(3);
    // One message is for the popup that was playing and one for the popup that was queued, which
    // finds the same animator gone when its turn comes.
    EXPECT_EQ(log.Count("[PopupAnimationManager] The popup's animator was destroyed: the popup is dropped"), 2)
        << "nothing can show them: each is dropped in turn, at once";
    EXPECT_FALSE(popup.playingAnimation());
    EXPECT_EQ(popup.queued(), 0u);

    // On an animator again, a popup plays to its own end.
    popup.anim = popup.GetComponent<Animator>();
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/settings"));
    // The log has been captured since before the first popup, so the absence of "did not end"
    // shows that this popup ended by its own event and that the dropped ones were not reported as
    // overrunning.
    engine.StepSeconds(2.5);
    EXPECT_FALSE(popup.playingAnimation());
    EXPECT_FALSE(log.AnyContaining("did not end"));
}
