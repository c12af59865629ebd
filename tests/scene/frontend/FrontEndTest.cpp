/*
 * Plays the home menu, its panels, the pause screen and the end of endless runs by tapping
 * buttons, and checks which screen shows and what the record then holds. Most tests tap a button
 * by its path in the scene and step the engine until the screen has changed. A run ends in two
 * stages: the kill starts a short beat, and only after it do the coins reach the balance and the
 * game over screen open. Panel tests compare a full snapshot of what is visible before and after.
 * Balances are compared with the value read at the start, so no test depends on the record's
 * opening amount.
 */
#include "HomeScreenTest.h"
#include "TapByPath.h"
#include "app/GameComponents.h"
#include "economy/DailyRewardsScreen.h"
#include "frontend/HintBox.h"
#include "frontend/SceneController.h"
#include "platform/Base64.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/CameraController.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "services/AdManager.h"
#include "services/LocalizedText.h"
#include "support/TestEngine.h"
#include "support/TimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The home menu, its panels and the run screens (the tutorial itself is the level flow's).
class FrontEnd : public HomeScreenTest {
protected:
    void Tap(const std::string& path) { frontend_testing::TapByPath(engine, path); }

    bool Shown(const Handle<GameObject>& panel) { return panel && panel->activeSelf(); }
    // Gives one flag for each tracked element, in a fixed order, so comparing two snapshots shows
    // whether exactly the same elements are on.
    std::vector<bool> Visible()
    {
        std::vector<bool> out;
        for (const auto& element : front->uiState().elements())
            out.push_back(Shown(element));
        return out;
    }

    GameController& Game() { return *front->gameController; }

    // Plays an endless run that collects `coins` and dies.
    void EndlessRunCollecting(int coins)
    {
        Tap("FrontEnd/Home/EndlessButton");
        engine.Step(20);
        // Stops here if the run has not started, because the lines below need a living player. It
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(Game().Playing);
        // The count is set directly instead of steering the ninja into coins, and before the kill,
        // as the player's object is gone soon after it.
        Game().Player()->CurrencyCollected = coins;
        Game().Player()->Kill();
        engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    }
    // The names of what the in-run display draws over the figure of a left-aligned label.
    std::vector<std::string> HudDrawnUnder(const Text& label)
    {
        // Rectangles are measured in units of their own canvas, so each is multiplied by its
        // canvas's scale before two are compared. At a scale of 1.5, an x of 100 becomes 150.
        const auto onScreen = [](const Component& c, Rect r) {
            const float s = c.GetComponentInParent<Canvas>()->ScaleFactor();
            return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
        };
        Rect figure = label.GetComponent<RectTransform>()->rect();
        // The label's box can be wider than its text. As the text is aligned left, cutting the
        // width leaves the part with the figure: a box of 300 with text of 40 is tested as 40.
        figure.width = std::min(figure.width, label.PreferredSize().x);
        const Rect place = onScreen(label, figure);
        std::vector<std::string> under;
        for (const Graphic* drawn : front->gameUI->gameObject().GetComponentsInChildren<Graphic>())
            if (onScreen(*drawn, drawn->GetComponent<RectTransform>()->rect()).Overlaps(place))
                under.push_back(drawn->gameObject().name());
        return under;
    }
};

} // namespace

TEST_F(FrontEnd, HomeShowsTheMenusAndTheirPanelsOpenAndCloseBackToExactlyTheHomeScreen)
{
    EXPECT_EQ(front->screen(), FrontEndScreen::Home);
    EXPECT_TRUE(Shown(front->modeSelectUI));
    EXPECT_TRUE(Shown(front->bottomButtonUI));
    EXPECT_TRUE(Shown(front->currencyContainer));
    EXPECT_FALSE(front->fadePanel->gameObject().activeSelf()) << "the opening fade has lifted";
    EXPECT_TRUE(front->IsInputAllowed());

    // The reference for the whole test: after each panel closes, the screen must match this
    // snapshot exactly.
    const std::vector<bool> home = Visible();
    struct Case {
        const char* open;
        Handle<GameObject> panel;
        const char* close;
    };
    for (const Case& c :
         {Case{"FrontEnd/BottomButtons/SettingsButton", front->settingsUI, "FrontEnd/Settings/Card/CloseButton"},
          // The mission screen is drawn over the front end's panel and closes it with its own button.
          Case{"FrontEnd/BottomButtons/MissionsButton", front->missionUI, "MissionsCanvas/MissionScreen/Close"},
          Case{"FrontEnd/BottomButtons/ShopButton", front->chestShopPanel, "FrontEnd/ChestShop/CloseButton"},
          Case{"FrontEnd/BottomButtons/EquipmentButton", front->equipmentUI, "FrontEnd/Equipment/CloseButton"}}) {
        // Each case starts where the last one ended, so the closing check also ensures that the
        // next panel is opened from a clean home screen.
        Tap(c.open);
        EXPECT_TRUE(Shown(c.panel)) << c.open;
        EXPECT_FALSE(Shown(front->modeSelectUI)) << c.open;
        EXPECT_EQ(front->screen(), FrontEndScreen::Overlay) << c.open;
        Tap(c.close);
        EXPECT_FALSE(Shown(c.panel)) << c.close;
        EXPECT_EQ(Visible(), home) << c.close;
    }

    // A panel that changed while the settings were open comes back as it was when they opened.
    front->ShowSettingsUIButtonClicked();
    front->currencyContainer->SetActive(false);
    front->HideSettingsUIButtonClicked();
    EXPECT_EQ(Visible(), home);

    // The daily rewards and the chest reward are drawn over the rest and close by themselves.
    front->ShowDailyRewardsScreen();
    EXPECT_TRUE(Shown(front->dailyRewardScreen));
    front->HideDailyRewardsScreen();
    EXPECT_FALSE(Shown(front->dailyRewardScreen));
    EXPECT_EQ(Visible(), home);
}

TEST_F(FrontEnd, TheDailyRewardsPromptOpensOverTheHomeScreenOnceForEachDayTheCheckRecords)
{
    // Fixes the zone so that the day and hour passed to clock name the same local date on any
    // machine.
    testing_support::InTimeZone utc{"UTC"};
    auto clock = [&](int day, int hour) {
        // Plays the time service: its address answers with the minutes since the epoch for the
        // given hour in March 2031.
        services->web.RespondText(services->settings.timeServiceUrl,
                                  std::to_string(testing_support::EpochMinutesUtc(2031, 3, day, hour)));
    };
    auto home = [&] {
        front->ReturnToTitle();
        // The frames let the title load and the time service's answer arrive before the prompt is
        // checked.
        engine.Step(60);
    };
    EXPECT_FALSE(Shown(front->dailyRewardScreen)) << "claimed today";
    // Puts the last login on the 3rd, so an answer for the 4th counts as a new day.
    Record().SetLastLoginDate(DateTime(2031, 3, 3)); // yesterday's, claimed
    clock(4, 9);
    home();
    ASSERT_TRUE(Shown(front->dailyRewardScreen)) << "read once the check had recorded the new day";
    engine->world().FindObjectOfType<DailyRewardsScreen>()->ClosePanel();
    EXPECT_TRUE(Record().HasClaimedDailyRewardToday());

    // Takes the claim back while the date stays the 4th. An unclaimed reward alone must not open
    // the prompt again; only a new day may.
    Record().SetHasClaimedDailyRewardToday(false);
    clock(4, 18);
    home();
    EXPECT_FALSE(Shown(front->dailyRewardScreen)) << "once a day, not at every home screen";

    // Only 15 hours after the first prompt, but on a new date: the calendar day decides, not a
    // span of 24 hours.
    clock(5, 0); // still playing after midnight
    home();
    EXPECT_TRUE(Shown(front->dailyRewardScreen)) << "the new day's reward";
}

TEST_F(FrontEnd, RevertWithNothingCapturedAndHidesWithoutTheirShowChangeNothing)
{
    const std::vector<bool> home = Visible();
    front->RevertUIState();
    front->HideSettingsUIButtonClicked();
    front->HideMissionUI();
    front->HideChestShopButtonClicked();
    front->HideChestRewardPanel();
    EXPECT_EQ(Visible(), home);
    // The depth counts the captured states. It must still be zero, so a hide without its show
    // neither takes a state away nor leaves one behind.
    EXPECT_EQ(front->uiState().depth(), 0u);
}

TEST_F(FrontEnd, EveryFinishedEndlessRunPaysItsCoinsIntoTheRecord)
{
    const int before = Record().CurrencyBalance();
    EndlessRunCollecting(7);
    EXPECT_EQ(front->screen(), FrontEndScreen::EndlessGameOver);
    EXPECT_EQ(Record().CurrencyBalance(), before + 7);
    EXPECT_EQ(front->endlessGameOverCurrencyCollectedText->text, "7");
    EXPECT_FALSE(Shown(front->bonusCurrencyButton)) << "no ad is ready";

    // The second run starts from the game over screen without passing through home, so the payment
    // has to work again within the same visit.
    Tap("FrontEnd/EndlessGameOver/PlayAgainButton");
    engine.Step(20);
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    Game().Player()->CurrencyCollected = 3;
    Game().Player()->Kill();
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    // 7 from the first run and 3 from the second make 10; paying only once would leave 7.
    EXPECT_EQ(Record().CurrencyBalance(), before + 10);
}

TEST_F(FrontEnd, ADeathHasABeatOverAStillViewInWhichNothingStartsOrPausesBeforeTheGameOverScreen)
{
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(20);
    const int before = Record().CurrencyBalance();
    // Copied before the kill, because the player that holds the path is gone two frames later.
    const std::string burst = Game().Player()->explosion;
    Game().Player()->CurrencyCollected = 4;
    Game().Player()->Kill();
    engine.Step(2);
    // Taken once the beat has begun, as the reference for the check that the camera does not move.
    const Vector3 view = Game().cameraController->transform().position();
    EXPECT_EQ(Game().Player(), nullptr) << "the ninja has gone in its burst";
    // The spawned object is named after the last part of its path: "Effects/Boom" is looked up as
    // "Boom". Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole string is
    // used.
    EXPECT_NE(engine->world().Find(burst.substr(burst.rfind('/') + 1)), nullptr);
    EXPECT_TRUE(Game().InDeathBeat());
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    EXPECT_EQ(front->VisiblePlayButton(), nullptr) << "no button starts a run in the beat";
    Tap("FrontEnd/PauseButton");
    // The tap on pause must do nothing here; a stopped clock would keep the beat from running out.
    EXPECT_FALSE(Game().isPaused);
    EXPECT_EQ(engine->time().timeScale(), 1.0f);

    // 0.8 of the beat and then 0.3 more make 1.1, so the checks fall shortly before its end and
    // shortly after it.
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS * 0.8);
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    EXPECT_EQ(Game().cameraController->transform().position(), view) << "the view holds still";
    // Nothing is paid during the beat; the coins arrive together with the game over screen.
    EXPECT_EQ(Record().CurrencyBalance(), before);

    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS * 0.3);
    EXPECT_FALSE(Game().InDeathBeat());
    EXPECT_EQ(front->screen(), FrontEndScreen::EndlessGameOver);
    EXPECT_EQ(front->endlessGameOverCurrencyCollectedText->text, "4") << "kept past the player's object";
    EXPECT_EQ(Record().CurrencyBalance(), before + 4);
}

TEST_F(FrontEnd, QuittingInADeathsBeatStillPaysAndStoresTheRunsCoins)
{
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(20);
    const int before = Record().CurrencyBalance();
    Game().Player()->CurrencyCollected = 6;
    Game().Player()->Kill();
    engine.Step(5);
    // Makes sure that five frames have not already finished the beat, or the quit below would test
    // an ordinary ending.
    ASSERT_TRUE(Game().InDeathBeat());
    // Ending the run, paying the coins and writing the file must all happen inside this call,
    // since no frame is stepped afterwards.
    engine->onQuit.Invoke();
    EXPECT_EQ(front->screen(), FrontEndScreen::EndlessGameOver);
    // Reads the file itself rather than the record in memory, which could hold the right balance
    // without having been stored.
    auto stored = FileIO::ReadFile(engine.dataDir() / "quor.dat");
    ASSERT_TRUE(stored);
    // The file is JSON wrapped in Base64. Text that does not decode is parsed as "null", and the
    // final false makes the parser return a discarded value on bad JSON instead of throwing.
    const auto record = nlohmann::json::parse(Base64::Decode(*stored).value_or("null"), nullptr, false);
    // The default of -1 makes a missing balance fail the comparison.
    EXPECT_EQ(record.value("CurrencyBalance", -1), before + 6);
}

TEST_F(FrontEnd, TheCoinBonusIsOfferedFromTwoCoinsWithAReadyAdAndPaysOnlyAWatchedAd)
{
    // An ad is ready from the start, so the only thing that can hide the button after the first
    // run is its single coin.
    services->ads.readyPlacements.insert(AdManager::REWARDED_PLACEMENT);
    const int before = Record().CurrencyBalance();
    EndlessRunCollecting(1);
    EXPECT_FALSE(Shown(front->bonusCurrencyButton)) << "one coin is not worth an ad";

    Tap("FrontEnd/EndlessGameOver/PlayAgainButton");
    engine.Step(20);
    Game().Player()->CurrencyCollected = 2;
    Game().Player()->Kill();
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    ASSERT_TRUE(Shown(front->bonusCurrencyButton));
    // The run of one coin and the run of two have both been paid in full before any bonus.
    EXPECT_EQ(Record().CurrencyBalance(), before + 3);

    // Queues how the next ad ends, so it has to be set before the button is tapped.
    services->ads.results.push_back(ShowResult::Skipped);
    Tap("FrontEnd/EndlessGameOver/BonusButton");
    engine.Step(3);
    EXPECT_EQ(Record().CurrencyBalance(), before + 3) << "a skipped ad pays nothing";
    // The offer stays open and input works again, so the player can try another ad after skipping
    // one.
    EXPECT_TRUE(Shown(front->bonusCurrencyButton));
    EXPECT_TRUE(front->IsInputAllowed());

    services->ads.results.push_back(ShowResult::Finished);
    Tap("FrontEnd/EndlessGameOver/BonusButton");
    engine.Step(3);
    // The bonus repeats the last run's two coins only: 3 already paid plus 2 makes 5, and the
    // run's own figure goes from 2 to 4.
    EXPECT_EQ(Record().CurrencyBalance(), before + 5);
    EXPECT_EQ(front->endlessGameOverCurrencyCollectedText->text, "4");
    // A paid bonus withdraws the offer, so one run cannot be doubled twice.
    EXPECT_FALSE(Shown(front->bonusCurrencyButton));
    EXPECT_TRUE(front->IsInputAllowed());
}

// At a run's end the coin figure at the top of the screen is the balance, with the run's coins
// already paid in and a watched bonus after them; nothing of the run's own counter, figure or box,
// is left under it.
TEST_F(FrontEnd, AtARunsEndTheCoinFigureAtTheTopIsTheBalanceWithTheRunsCoinsAndTheBonusPaid)
{
    services->ads.readyPlacements.insert(AdManager::REWARDED_PLACEMENT);
    const int before = Record().CurrencyBalance();
    EndlessRunCollecting(3);
    ASSERT_EQ(front->screen(), FrontEndScreen::EndlessGameOver);
    // The same label is kept for both checks, so it must be updated in place when the bonus
    // arrives.
    const Text& balance = *front->currencyContainer->GetComponentInChildren<Text>();
    EXPECT_EQ(balance.text, std::to_string(before + 3));
    // Comparing with an empty list, instead of only testing for emptiness, names the offending
    // graphics on failure.
    EXPECT_EQ(HudDrawnUnder(balance), std::vector<std::string>{});

    services->ads.results.push_back(ShowResult::Finished);
    Tap("FrontEnd/EndlessGameOver/BonusButton");
    engine.Step(3);
    // Three coins from the run and three from the bonus.
    EXPECT_EQ(balance.text, std::to_string(before + 6));
    EXPECT_EQ(front->endlessGameOverCurrencyCollectedText->text, "6");
}

TEST_F(FrontEnd, PauseStopsTheRunAndHomeFromThePauseScreenReturnsToTheTitle)
{
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(20);
    Tap("FrontEnd/PauseButton");
    EXPECT_EQ(front->screen(), FrontEndScreen::Paused);
    EXPECT_TRUE(Game().isPaused);
    EXPECT_TRUE(Shown(front->pauseScreenMissionsPanel));
    Tap("FrontEnd/PausePanel/Card/ResumeButton");
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    EXPECT_FALSE(Game().isPaused);

    Tap("FrontEnd/PauseButton");
    Tap("FrontEnd/PausePanel/Card/HomeButton");
    // Going home loads the title behind a fade, and the checks below need both to be over.
    engine.Step(60);
    EXPECT_EQ(front->screen(), FrontEndScreen::Home);
    EXPECT_EQ(engine->scenes().activeScene()->name(), SceneController::TITLE_SCENE);
    EXPECT_FALSE(Game().isPaused);
    // The pause stopped the clock, so leaving through the pause screen has to start it again or
    // the title would stand still.
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_TRUE(front->IsInputAllowed());
    EXPECT_FALSE(front->fadePanel->gameObject().activeSelf());
    // Both the instance and the test's pointer must still name the same object after the load, not
    // a second copy brought by the title scene.
    EXPECT_EQ(SceneController::instance(), front) << "the front end outlives the title's load";
}

TEST_F(FrontEnd, APressOnAMenuButtonNeverLaunchesTheNinja)
{
    Tap("FrontEnd/Home/EndlessButton");
    engine.Step(12);
    PlayerController& p = *Game().Player();
    // Without a started game the jump count would be zero for the wrong reason.
    ASSERT_TRUE(p.hasGameStarted);
    EXPECT_EQ(p.jumpCount, 0) << "the tap on the endless button";

    // Pressed on the pause button and dragged well away, as a launch would be.
    const Vector2 at = engine->Get<UiSystem>().FindTapTarget("FrontEnd/PauseButton").screen;
    // Each phase gets a frame of its own, so the game sees a press, a drag and a release as it
    // would from a finger.
    engine->input().InjectPointer(Input::PointerPhase::Down, at);
    engine.Step();
    // A drag this long from open ground would launch the ninja; here the press began on a button,
    // and where it began has to decide.
    engine->input().InjectPointer(Input::PointerPhase::Move, at - Vector2{300, 300});
    engine.Step(3);
    engine->input().InjectPointer(Input::PointerPhase::Up, at - Vector2{300, 300});
    engine.Step();
    EXPECT_EQ(p.jumpCount, 0);
    EXPECT_FALSE(Game().isPaused) << "released away from the button: no click either";

    Tap("FrontEnd/PauseButton");
    Tap("FrontEnd/PausePanel/Card/ResumeButton");
    // Resuming is one more tap with the run on screen, and it must not be taken as a jump either.
    EXPECT_EQ(p.jumpCount, 0);
}

TEST_F(FrontEnd, TheHintCyclesThroughItsSeventeenAndStaysHiddenInKorean)
{
    HintBox& hint = *front->hintBox;
    const int start = Record().NextHintToShow();
    // One full round of hints has to bring the stored number back to where it started, whatever
    // that was.
    for (int i = 0; i < HintBox::TOTAL_NUMBER_OF_HINTS; ++i)
        hint.ShowNextHint();
    EXPECT_EQ(Record().NextHintToShow(), start);
    // The record holds the hint to show next, so the one on screen is one behind it. With 17 hints
    // and a start of 5, the last shown is (5 + 17 - 1) % 17 = 4.
    EXPECT_EQ(hint.GetComponentInChildren<LocalizedText>(true)->Key(),
              "hint_text_" +
                  std::to_string((start + HintBox::TOTAL_NUMBER_OF_HINTS - 1) % HintBox::TOTAL_NUMBER_OF_HINTS));

    Record().SetLanguage("ko");
    hint.ShowNextHint();
    EXPECT_FALSE(hint.gameObject().activeSelf());
    // Hiding the box must not use up a hint, so the same one comes next if the language changes
    // back.
    EXPECT_EQ(Record().NextHintToShow(), start);
}
