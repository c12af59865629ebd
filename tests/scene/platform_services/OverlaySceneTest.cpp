/*
 * Runs the house ad and the game services screens inside a live engine and checks both what is on
 * screen and what the services report back. The fixture installs a null backend of 540 x 960 and
 * steps once; a test then asks the desktop services for an ad or a screen, steps frames and reads
 * the overlay's own fields. Button presses go in as pointer events, so they need frames to take
 * effect. The last test replaces the services and checks that neither overlay is left on a
 * persistent root object.
 */
#include "platform/Engine.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/Services.h"
#include "platform/services/overlays/GameServicesOverlay.h"
#include "platform/services/overlays/HouseAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

// The services a player's game has, on a 540 x 960 screen without a display.
class OverlayScene : public ::testing::Test {
protected:
    OverlayScene()
    {
        engine->Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>(540, 960));
        // The reference cast throws std::bad_cast if other services are current, so a wrong setup
        // ends here and not at a later use of the pointer.
        services = &dynamic_cast<DesktopServices&>(Services::Current());
        engine.Step();
    }

    template <typename T> T& Overlay()
    {
        // The true argument takes in inactive objects: the house ad overlay is inactive until an
        // ad plays.
        T* overlay = engine->world().FindObjectOfType<T>(true);
        if (!overlay)
            throw std::runtime_error("no overlay");
        return *overlay;
    }

    // A press and release on the button, as a finger would do it.
    void Tap(const Button& button)
    {
        const Canvas& canvas = *button.gameObject().GetComponentInParent<Canvas>();
        const Rect& r = button.GetComponent<RectTransform>()->rect();
        // The rect is in canvas units and the pointer in screen pixels, so the centre is
        // multiplied by the canvas's scale.
        const Vector2 screen = Vector2{r.x + r.width / 2, r.y + r.height / 2} * canvas.ScaleFactor();
        engine->input().InjectPointer(Input::PointerPhase::Down, screen);
        // Press and release each get a frame of their own, so the UI sees the button go down
        // before it comes up.
        engine.Step();
        engine->input().InjectPointer(Input::PointerPhase::Up, screen);
        engine.Step();
    }

    Button& ButtonNamed(GameObject& root, const std::string& name)
    {
        for (Button* b : root.GetComponentsInChildren<Button>())
            if (b->gameObject().name() == name)
                return *b;
        throw std::runtime_error("no button " + name);
    }

    TestEngine engine;
    DesktopServices* services = nullptr;
};

TEST_F(OverlayScene, AHouseAdPlaysOnTheOverlayAndItsSkipButtonSkips)
{
    auto& overlay = Overlay<HouseAdOverlay>();
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    services->Rewarded().Initialize("quor-house-android", false);
    std::vector<ShowResult> results;
    services->Rewarded().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // 60 frames are one second of the five-second ad, which leaves the 4 s expected below.
    engine.Step(60);

    ASSERT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.title->text, "Endless mode");
    EXPECT_EQ(overlay.remaining->text, "Ends in 4 s");

    Tap(*overlay.skipButton);
    engine.Step();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST_F(OverlayScene, AHouseAdWatchedToTheEndFinishesAndTheBarFills)
{
    auto& overlay = Overlay<HouseAdOverlay>();
    services->Rewarded().Initialize("quor-house-android", false);
    std::vector<ShowResult> results;
    services->Rewarded().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // 150 frames are 2.5 s, half of the ad; the tolerance of 0.02 is worth 0.1 s, or six frames.
    engine.Step(150);
    EXPECT_NEAR(overlay.progressFill->anchorMax.x, 0.5f, 0.02f);
    EXPECT_TRUE(results.empty());
    // 310 frames in all, ten more than the 300 the ad lasts.
    engine.Step(160);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
    EXPECT_FALSE(overlay.IsShowing());
}

TEST_F(OverlayScene, TheLeaderboardAndAchievementScreensShowTheAccount)
{
    auto& overlay = Overlay<GameServicesOverlay>();
    auto& games = services->Account();
    games.SignIn({});
    const auto board = games.Config().LeaderboardId("endless_score");
    // The lower score is reported first, so 600 standing in the top row shows that the rows are
    // ordered by score and not by arrival.
    games.ReportScore(340, board);
    games.ReportScore(600, board);
    games.ReportProgress(games.Config().AchievementId("score_500"), 100);
    engine.Step();

    games.ShowLeaderboardUI(board);
    engine.Step();
    ASSERT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.heading->text, "Endless");
    ASSERT_EQ(overlay.rows->children().size(), 2u);
    auto rowTexts = [&](int row) {
        std::vector<std::string> texts;
        for (Text* t : overlay.rows->children()[row]->gameObject().GetComponentsInChildren<Text>())
            texts.push_back(t->text);
        return texts;
    };
    EXPECT_EQ(rowTexts(0).back(), "600");
    EXPECT_EQ(rowTexts(1).back(), "340");

    games.ShowAchievementsUI();
    engine.Step();
    EXPECT_EQ(overlay.heading->text, "Achievements  1/18");
    EXPECT_EQ(overlay.rows->children().size(), 18u) << "the leaderboard rows are gone";

    Tap(ButtonNamed(overlay.gameObject(), "Close"));
    EXPECT_FALSE(overlay.IsShowing());
}

TEST_F(OverlayScene, InstallingFakesRemovesTheOverlays)
{
    engine->Get<Services>().Install(nullptr);
    engine.Step();
    for (GameObject* root : engine->scenes().persistentScene().rootObjects()) {
        EXPECT_EQ(root->GetComponent<HouseAdOverlay>(), nullptr);
        EXPECT_EQ(root->GetComponent<GameServicesOverlay>(), nullptr);
    }
}

} // namespace
