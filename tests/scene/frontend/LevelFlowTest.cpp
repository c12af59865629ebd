/*
 * Drives the front end through its level pages, level endings and the tutorial, and checks both
 * what is on screen and what the saved record holds. LevelFlow works on a made-up set of 40
 * levels: its tests prepare the record or the run controller, call a front-end method, let frames
 * pass and read the screen back. Tutorial loads the home scene itself, because its tests depend on
 * how many levels were complete before the start. Button names and most calls count levels from 1,
 * while SetLevelComplete and IsLevelComplete count from 0.
 */
#include "HomeScreenTest.h"
#include "TapByPath.h"
#include "app/GameComponents.h"
#include "economy/ChestPage.h"
#include "economy/ChestRewardPanel.h"
#include "economy/DailyRewardsScreen.h"
#include "frontend/LevelSelectButton.h"
#include "frontend/SceneController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "save/DataManager.h"
#include "services/AdManager.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "support/TimeZone.h"
#include "world/LevelSet.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A set of 40 levels: coins for levels 1 to 20, a silver chest with the coins of level 10, a gold
// chest on level 30; its scenes do not exist.
LevelSet FortyLevels()
{
    nlohmann::json rewards = nlohmann::json::array();
    // Level n pays 10 * n coins, so level 1 pays 10 and level 7 pays 70, the amounts expected
    // below. Only level 10 awards a chest, though all twenty entries carry a tier.
    for (int n = 1; n <= 20; ++n)
        rewards.push_back({{"LevelIndex", n}, {"CoinsRewarded", 10 * n}, {"AwardChest", n == 10}, {"ChestTier", 1}});
    rewards.push_back({{"LevelIndex", 30}, {"CoinsRewarded", 0}, {"AwardChest", true}, {"ChestTier", 2}});
    // Level 30 is left with no CoinsRewarded key at all, so the set also holds a reward that names
    // only a chest. This has to follow its push_back directly, as back() is whichever entry came
    // last.
    rewards.back().erase("CoinsRewarded");
    return LevelSet::FromJson({{"identifier", 1},
                               {"sceneNamePrefix", "Forty"},
                               {"numberOfLevels", 40},
                               {"localizedNameKey", "level_set_wastelands_name"},
                               {"logo", "UI/LevelSets/WastelandsLogo"},
                               {"ambienceConfiguration", "LevelAmbience/Wastelands"},
                               {"levelRewards", rewards}});
}

class LevelFlow : public HomeScreenTest {
protected:
    GameController& Game() { return *front->gameController; }

    std::vector<GameObject*> Buttons()
    {
        std::vector<GameObject*> out;
        // Old buttons can still hang under the grid while they wait to be destroyed; counting them
        // would mix the numbers of two pages.
        for (Transform* child : front->levelSelectGrid->transform().children())
            if (!child->gameObject().isDestroying())
                out.push_back(&child->gameObject());
        return out;
    }
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> out;
        for (GameObject* b : Buttons())
            out.push_back(b->GetComponentInChildren<Text>(true)->text);
        return out;
    }
    // Finds the button by its object name, so Button(25) works only while the page with level 25
    // is up. ADD_FAILURE records a miss but does not leave the function, so the first button is
    // returned in its place.
    GameObject& Button(int n)
    {
        for (GameObject* b : Buttons())
            if (b->name() == "Level" + std::to_string(n))
                return *b;
        ADD_FAILURE() << "no button for level " << n;
        return *Buttons().front();
    }
    // An empty handle counts as not shown, so EXPECT_FALSE(Shown(...)) also passes when the object
    // is missing. Only the object's own flag is read, not its parents'.
    bool Shown(const Handle<GameObject>& o) { return o && o->activeSelf(); }

    // Puts the run controller where the end of level `n` of `set` leaves it.
    void Finished(const LevelSet& set, int n)
    {
        // The controller gets the address of the set, so the set has to live as long as the
        // controller may read it; a temporary would not do.
        Game().currentLevelSet = &set;
        Game().currentLevel = n;
        Game().CurrentGameMode = GameMode::LEVEL;
    }

    // Both ends are included: Range(31, 40) is ten texts, in the order that Numbers() has to
    // match.
    static std::vector<std::string> Range(int from, int to)
    {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n)
            out.push_back(std::to_string(n));
        return out;
    }

    LevelSet forty = FortyLevels();
};

} // namespace

TEST_F(LevelFlow, AFortyLevelSetPagesByFifteenWithThePageButtonsOnlyWhereThereIsMore)
{
    front->LevelSelectButton(forty);
    engine.Step();
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelPage);
    EXPECT_EQ(Numbers(), Range(1, 15));
    EXPECT_TRUE(Shown(front->nextPageButton));
    EXPECT_FALSE(Shown(front->prevPageButton));

    frontend_testing::TapByPath(engine, "FrontEnd/LevelSelect/NextPageButton");
    EXPECT_EQ(Numbers(), Range(16, 30));
    EXPECT_TRUE(Shown(front->nextPageButton));
    EXPECT_TRUE(Shown(front->prevPageButton));

    // This page change calls the handler directly, so the test steps a frame itself; TapByPath
    // above steps two of its own.
    front->OnNextPageButtonClicked();
    engine.Step();
    EXPECT_EQ(Numbers(), Range(31, 40));
    EXPECT_FALSE(Shown(front->nextPageButton));
    EXPECT_TRUE(Shown(front->prevPageButton));

    // The offset is the number of levels before the page, a multiple of 15: level 30 closes the
    // page that starts after 15, and level 31 opens the one that starts after 30. Zero and
    // negative levels have to land on the first page.
    for (auto [level, offset] : {std::pair{15, 0}, {16, 15}, {30, 15}, {31, 30}, {0, 0}, {-3, 0}}) {
        front->ShowLevelSelectPageContainingLevel(forty.Identifier(), level);
        EXPECT_EQ(front->MinLevelNumToShowForSet(forty.Identifier()), offset) << level;
    }
}

TEST_F(LevelFlow, LevelsAboveTheHighestUnlockedAreLockedButLevelOneNever)
{
    Record().SetHighestLevelUnlockedForSet(forty.Identifier(), 3);
    // Index 0 is level 1, while the 3 above is a level number.
    Record().SetLevelComplete(forty.Identifier(), 0);
    front->LevelSelectButton(forty);
    engine.Step();
    for (int n = 1; n <= 15; ++n) {
        const bool locked = n > 3;
        // The fixture's Button method hides the component type of the same name, so the type needs
        // its namespace. A name before :: is looked up without regard to objects, so the engine
        // member does not get in the way.
        EXPECT_EQ(Button(n).GetComponent<engine::Button>()->interactable, !locked) << n;
        const std::string sprite = Button(n).GetComponent<Image>()->sprite.path();
        // Locked is tested first. Of the three open levels, 1 was marked complete and 2 and 3 show
        // the plain sprite.
        EXPECT_EQ(sprite, locked ? "UI/lock_button" : n == 1 ? "UI/complete_button" : "UI/button") << n;
    }
}

TEST_F(LevelFlow, TheRewardStillWaitingShowsAsCoinsOrAsItsChest)
{
    // Rewards are recorded by level number, so this is level 2 itself, not the level at index 2.
    Record().SetHasReceivedLevelReward(forty.Identifier(), 2, true);
    front->LevelSelectButton(forty);
    engine.Step();
    auto marker = [&](int n) { return Button(n).GetComponent<LevelSelectButton>(); };
    EXPECT_TRUE(marker(1)->coinRewardImage->activeSelf());
    EXPECT_EQ(marker(1)->coinRewardImage->GetComponentInChildren<Text>(true)->text, "10");
    EXPECT_FALSE(marker(2)->coinRewardImage->activeSelf()) << "received already";
    EXPECT_FALSE(marker(10)->coinRewardImage->activeSelf()) << "the chest shows instead";
    EXPECT_TRUE(marker(10)->silverChestRewardImage->activeSelf());
    EXPECT_FALSE(marker(10)->goldChestRewardImage->activeSelf());

    // Levels 16 to 30 have to be on the page before marker(25) can find its button. The reward
    // entries stop at level 20 apart from the one for level 30, so level 25 has none.
    front->ShowLevelSelectPageContainingLevel(forty.Identifier(), 25);
    front->UpdateLevelSelect();
    engine.Step();
    EXPECT_FALSE(marker(25)->coinRewardImage->activeSelf()) << "a level without a reward shows none";
    EXPECT_FALSE(marker(25)->goldChestRewardImage->activeSelf());
}

TEST_F(LevelFlow, AFirstCompletionPaysItsRewardOnceAndUnlocksTheNextLevel)
{
    const int before = Record().CurrencyBalance();
    Finished(forty, 7);
    front->LevelComplete(true);
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelComplete);
    EXPECT_TRUE(Shown(front->rewardContainer));
    EXPECT_EQ(front->rewardAmountText->text, "+70");
    EXPECT_EQ(Record().CurrencyBalance(), before + 70);
    // Level 7 has index 6 here, but the highest unlocked level on the next line is a number.
    EXPECT_TRUE(Record().IsLevelComplete(forty.Identifier(), 6));
    EXPECT_GE(Record().GetHighestLevelUnlockedForSet(forty.Identifier()), 8);
    EXPECT_TRUE(Shown(front->nextLevelButton));
    EXPECT_TRUE(Shown(front->levelCompleteHomeButton));
    EXPECT_FALSE(Shown(front->allLevelsCompleteUI));

    // The same level ends a second time; paying again would leave the balance at before + 140.
    front->LevelComplete(true);
    EXPECT_FALSE(Shown(front->rewardContainer)) << "the second time there is no reward line";
    EXPECT_EQ(Record().CurrencyBalance(), before + 70);

    // Level 40 is the last of the set, so there is no next level to offer.
    Finished(forty, 40);
    front->LevelComplete(true);
    EXPECT_FALSE(Shown(front->nextLevelButton));
    EXPECT_TRUE(Shown(front->allLevelsCompleteUI));
}

TEST_F(LevelFlow, AFirstCompletionThatWinsAChestOpensTheRewardPanelOnThatChest)
{
    Finished(forty, 10);
    front->LevelComplete(true);
    ASSERT_TRUE(Shown(front->chestRewardPanel));
    auto* panel = front->chestRewardPanel->GetComponentInChildren<ChestRewardPanel>(true);
    ASSERT_NE(panel, nullptr);
    // This looks at the parents too. The page checks below read only each page's own flag, which
    // could be set inside a hidden panel.
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->silverChestPage->gameObject().activeSelf());
    EXPECT_FALSE(panel->goldChestPage->gameObject().activeSelf());
    EXPECT_FALSE(panel->bronzeChestPage->gameObject().activeSelf());
}

TEST_F(LevelFlow, ASkippedLevelUnlocksTheNextAndKeepsItsReward)
{
    const int before = Record().CurrencyBalance();
    // The fake ad has to be ready, and its result queued, before the skip button is pressed.
    services->ads.readyPlacements.insert(AdManager::REWARDED_PLACEMENT);
    services->ads.results.push_back(ShowResult::Finished);
    Finished(forty, 5);
    front->LevelFailed();
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelFailed);
    front->SkipLevelButton();
    engine.Step(3);
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelComplete);
    EXPECT_GE(Record().GetHighestLevelUnlockedForSet(forty.Identifier()), 6);
    // Level 5 has index 4 here. The skip opens level 6 without completing level 5, so its 50 coins
    // are not paid and are still on offer.
    EXPECT_FALSE(Record().IsLevelComplete(forty.Identifier(), 4));
    EXPECT_TRUE(front->ShouldShowRewardForLevel(forty, 5));
    EXPECT_EQ(Record().CurrencyBalance(), before);
    EXPECT_EQ(services->analytics.Count("skip-level-complete"), 1);
}

TEST_F(LevelFlow, ALevelWhoseSceneIsMissingLiftsTheFadeAndGoesBackToTheLevelPage)
{
    // The capture has to exist before the level is tapped, or the message about the scene could be
    // missed.
    testing_support::LogCapture log;
    front->LevelSelectButton(forty);
    front->OnLevelButtonClicked(forty, 3);
    front->OnLevelButtonClicked(forty, 3); // a second tap during the fade starts nothing more
    EXPECT_FALSE(front->IsInputAllowed());
    engine.Step(40);
    // The scene name is the set's prefix, then "Level" and the level number.
    EXPECT_TRUE(log.AnyContaining("there is no level scene FortyLevel3"));
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelPage);
    EXPECT_TRUE(front->IsInputAllowed());
    EXPECT_FALSE(front->fadePanel->gameObject().activeSelf());
}

namespace {

// A player in the tutorial: the first `done` Classic levels complete when the game starts. The
// time service answers what Clock() last said.
class Tutorial : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services = services_testing::InstallFakeServices(engine);
    }
    void Clock(int year, int month, int day, int hour, int minute)
    {
        // The reply is plain text holding minutes since the epoch. A test moves time on by calling
        // Clock again.
        services->web.RespondText(services->settings.timeServiceUrl,
                                  std::to_string(testing_support::EpochMinutesUtc(year, month, day, hour, minute)));
    }
    // The record is loaded and marked before the scene, because the home scene picks the tutorial
    // level from it as it starts. Start(3) completes indices 0 to 2, which are levels 1 to 3, so
    // level 4 is launched. A failed ASSERT in here leaves only this helper, not the test that
    // called it.
    void Start(int done)
    {
        services_testing::LoadRecord(engine);
        for (int level = 0; level < done; ++level)
            Record().SetLevelComplete(LevelSetIdentifier::Classic, level);
        engine->scenes().LoadScene(SceneController::HOME_SCENE);
        engine.Step(60);
        front = SceneController::instance();
        ASSERT_NE(front, nullptr);
    }
    SaveState& Record() { return DataManager::instance().saveState; }
    GameController& Game() { return *front->gameController; }
    bool DailyRewardsShown() const { return front->dailyRewardScreen->activeSelf(); }

    // Members are built in this order and destroyed in reverse, so the time zone object is there
    // before the engine and outlasts it.
    testing_support::InTimeZone utc{"UTC"};
    testing_support::TestEngine engine;
    FakeServices* services = nullptr;
    SceneController* front = nullptr;
};

} // namespace

TEST_F(Tutorial, AFreshRecordGoesStraightIntoTheFirstLevelWithNoHomeScreen)
{
    Start(0);
    // Nothing has been tapped: loading the home scene with no level complete is enough to start
    // level 1.
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    EXPECT_EQ(Game().CurrentGameMode, GameMode::LEVEL);
    EXPECT_EQ(Game().currentLevel, 1);
    EXPECT_TRUE(front->IsPlayingForcedTutorial());
    EXPECT_FALSE(front->modeSelectUI->activeSelf());
    EXPECT_TRUE(front->IsInputAllowed());
}

TEST_F(Tutorial, WithLevelsOneAndTwoDoneTheNextStartLaunchesLevelThree)
{
    Start(2);
    EXPECT_EQ(Game().currentLevel, 3);
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
}

TEST_F(Tutorial, FailingATutorialLevelRestartsItAtOnce)
{
    Start(1);
    ASSERT_EQ(Game().currentLevel, 2);
    front->LevelFailed();
    // No frame has passed since the call, so the screen must already be another one when
    // LevelFailed returns.
    EXPECT_NE(front->screen(), FrontEndScreen::LevelFailed) << "the failure screen never stays";
    engine.Step(60);
    EXPECT_EQ(front->screen(), FrontEndScreen::InRun);
    EXPECT_EQ(Game().currentLevel, 2);
}

TEST_F(Tutorial, CompletingLevelFourShowsTheTutorialBannerAndTheWayHomeNotTheNextLevel)
{
    Start(3);
    ASSERT_EQ(Game().currentLevel, 4);
    // With levels 1 to 3 marked by Start, this completion is the one that ends the tutorial.
    front->LevelComplete(true);
    EXPECT_EQ(front->screen(), FrontEndScreen::LevelComplete);
    EXPECT_TRUE(front->tutorialCompleteUI->activeSelf());
    EXPECT_TRUE(front->levelCompleteHomeButton->activeSelf());
    EXPECT_FALSE(front->nextLevelButton->activeSelf());
    EXPECT_TRUE(Record().HasCompletedTutorial());
}

TEST_F(Tutorial, ANewPlayersFirstDayIsTheDayTheyFirstComeHomeAndItsRewardIsOfferedThere)
{
    Clock(2031, 3, 3, 23, 50); // the last tutorial level, begun late in the evening
    Start(3);
    ASSERT_TRUE(front->IsPlayingForcedTutorial());
    EXPECT_EQ(Record().LastLoginDate(), DateTime::MinValue()) << "no day is counted in the tutorial";

    Clock(2031, 3, 4, 0, 10); // ...and finished after midnight
    front->LevelComplete(true);
    front->ReturnToTitle();
    engine.Step(60);
    ASSERT_EQ(front->screen(), FrontEndScreen::Home);
    EXPECT_EQ(Record().ConsecutiveLoginDays(), 1);
    // The level began on 3 March, but the day that counts is the one on the clock when the player
    // reaches the home screen.
    EXPECT_EQ(Record().LastLoginDate(), DateTime(2031, 3, 4));
    EXPECT_FALSE(DailyRewardsShown()) << "the missions card comes first";
    front->DismissMissionsTutorial();
    engine.Step(2);
    ASSERT_TRUE(DailyRewardsShown()) << "day 1, offered on the first home screen";
    auto* rewards = engine->world().FindObjectOfType<DailyRewardsScreen>();
    ASSERT_NE(rewards, nullptr);
    // The balance is read before the panel closes, since closing it is what pays the coins.
    const int before = Record().CurrencyBalance();
    rewards->ClosePanel();
    EXPECT_EQ(Record().CurrencyBalance(), before + 25) << "day 1's coins";

    front->ReturnToTitle(); // home again later that day
    engine.Step(60);
    // The clock still says 4 March, so the second visit counts no new day, and the balance stays
    // at before + 25 rather than before + 50.
    EXPECT_EQ(Record().ConsecutiveLoginDays(), 1);
    EXPECT_FALSE(DailyRewardsShown());
    EXPECT_EQ(Record().CurrencyBalance(), before + 25);
}
