#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "frontend/BackButton.h"
#include "frontend/ButtonConnectionManager.h"
#include "frontend/PopupAnimationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

    BackButton& MakeBackButton(const std::string& name, int priority, int* clicks)
    {
        auto& o = CreateGameObject(name);
        o.AddComponent<Button>().onClick.Add([clicks] { ++*clicks; });
        auto& back = o.AddComponent<BackButton>();
        back.priority = priority;
        return back;
    }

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
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second + low, 0);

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
    services->web.RespondError(services->settings.reachabilityProbeUrl, "no network");
    engine.Step(3);
    EXPECT_FALSE(manager.btnRate->activeSelf());
    EXPECT_FALSE(manager.btnAchieve->activeSelf()) << "not signed in";
    EXPECT_FALSE(manager.btnLeader->activeSelf());

    // A later probe that gets through brings the rate button back.
    services->web.RespondText(services->settings.reachabilityProbeUrl, "ok");
    engine.Step(6 * 60);
    EXPECT_TRUE(manager.btnRate->activeSelf());
}

TEST_F(UiHelpers, PopupsAskedForDuringOneAnimationPlayOneAfterAnotherInOrder)
{
    auto& o = CreateGameObject("popup");
    auto& popup = o.AddComponent<PopupAnimationManager>();
    auto& icon = CreateGameObject("icon", &o.transform());
    popup.popupImages.push_back(icon.AddComponent<Image>());
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/missions"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/shop"));
    popup.PlayOrEnqueuePopup(SpriteRef("UI/Icons/settings"));
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/missions");
    EXPECT_EQ(popup.queued(), 2u);
    popup.AnimEv_PopupFinished();
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/shop");
    popup.AnimEv_PopupFinished();
    EXPECT_EQ(popup.popupImages[0]->sprite.path(), "UI/Icons/settings");
    EXPECT_TRUE(popup.playingAnimation());
    popup.AnimEv_PopupFinished();
    EXPECT_FALSE(popup.playingAnimation());
}
