// Rewarded ads, the interstitial at breaks, the one-off rewards and the game-services buttons,
// over the fake services.
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputGate.h"
#include "run/GameController.h"
#include "save/DataManager.h"
#include "save/DataStoreJson.h"
#include "services/AdManager.h"
#include "services/AdServiceInitializer.h"
#include "services/Adcontrol.h"
#include "services/FacebookButton.h"
#include "services/FeaturedGameButton.h"
#include "services/RateButton.h"
#include "services/RewardedAdCurrencyButton.h"
#include "services/SocialButtons.h"

#include "LoadedRecord.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::ShowResult;
using testing_support::LogCapture;

// The base for every test here. The fake services go in first, then a record is loaded, and the
// balance is set to 100 so that a reward shows as a simple difference: 105 after an ad, 125 after
// a social reward. A test drives a button through its Click, steps the engine for work that takes
// frames, and reads the outcome from the fakes' own records of opened addresses, shown ads and
// analytics events.
class AdsAndRewards : public ::testing::Test {
protected:
    AdsAndRewards()
    {
        services = services_testing::InstallFakeServices(engine);
        services_testing::LoadRecord(engine);
        state().SetCurrencyBalance(100);
    }

    // Looked up at each call instead of being kept, so it follows whichever DataManager is
    // current.
    SaveState& state() { return DataManager::instance().saveState; }
    // Adds the Button before the test adds the component under test; Click depends on finding it.
    engine::GameObject& Object(const char* name)
    {
        auto& object = engine::CreateGameObject(name);
        object.AddComponent<engine::Button>();
        return object;
    }
    static void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->Click(); }
    bool InputAllowed() { return engine::InputGate::Current().IsAllowed(); }

    // Shares its name with the namespace. `engine::` still means the namespace, because lookup
    // before `::` ignores variables.
    testing_support::TestEngine engine;
    engine::FakeServices* services = nullptr;
};

TEST_F(AdsAndRewards, OnlyAWatchedAdPaysAndInputAlwaysComesBack)
{
    services->ads.readyPlacements = {"rewardedVideo"};
    const struct {
        ShowResult result;
        int coins;
    } cases[] = {{ShowResult::Finished, 105}, {ShowResult::Skipped, 100}, {ShowResult::Failed, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.result));
        state().SetCurrencyBalance(100);
        // The fake adds up events across cases, so without clearing, the skipped and failed cases
        // would still see the event from the finished one.
        services->analytics.Clear();
        auto& holder = engine::CreateGameObject("ad holder");
        auto& button = Object("ad button");
        auto& logic = holder.AddComponent<RewardedAdCurrencyButton>();
        logic.button = &button;
        engine.Step();

        Click(button);
        // Input is shut from the click until the ad ends, so no second tap can start anything
        // underneath it. Skipped and failed ads must open it again as well, or the game would stay
        // deaf to touch.
        EXPECT_FALSE(InputAllowed());
        EXPECT_TRUE(services->ads.IsShowing());
        services->ads.EndShowing(c.result);
        engine.Step(2);
        EXPECT_TRUE(InputAllowed());
        EXPECT_EQ(state().CurrencyBalance(), c.coins);
        EXPECT_EQ(services->analytics.Count("bonus-currency-ad-completed"), c.result == ShowResult::Finished ? 1 : 0);
        engine::Destroy(holder);
        engine::Destroy(button);
        // Destroying takes effect with the next step, so this clears the old pair before the next
        // case builds its own.
        engine.Step();
    }
}

TEST_F(AdsAndRewards, TheAdButtonShowsExactlyWhileAnAdIsReady)
{
    auto& holder = engine::CreateGameObject("ad holder");
    auto& button = Object("ad button");
    // The component sits on the holder and not on the button, so hiding the button does not
    // deactivate the object that has to show it again.
    holder.AddComponent<RewardedAdCurrencyButton>().button = &button;
    engine.Step();
    EXPECT_FALSE(button.activeSelf());

    services->ads.readyPlacements = {"rewardedVideo"};
    engine.Step(50); // the first repeat comes a second after start
    EXPECT_FALSE(button.activeSelf());
    // The two waits bracket the first check: 51 steps after creation it has not come, after 66 it
    // has.
    engine.Step(15);
    EXPECT_TRUE(button.activeSelf());

    services->ads.readyPlacements.clear();
    // Readiness is polled, so a vanished ad leaves the button visible for a while. At 186 steps
    // the second check is still ahead, and at 256 it has hidden the button.
    engine.Step(120);
    EXPECT_TRUE(button.activeSelf()); // the next check is 3 s after the last
    engine.Step(70);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(AdsAndRewards, TheSocialRewardIsPaidOnceForEveryTapAndEveryRestart)
{
    auto& badge = engine::CreateGameObject("badge");
    auto& button = Object("facebook");
    button.AddComponent<FacebookButton>().rewardImage = &badge;
    engine.Step();
    EXPECT_TRUE(badge.activeSelf());

    Click(button);
    Click(button);
    // 100 + 25 once, although the button was tapped twice. The page opens and the click is counted
    // both times; the payment and its own event come once.
    EXPECT_EQ(state().CurrencyBalance(), 125);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_EQ(services->analytics.Count("facebook-button-clicked"), 2);
    EXPECT_EQ(services->analytics.Count("facebook-reward-claimed"), 1);
    EXPECT_EQ(services->opener.opened.size(), 2u);

    // The claim travels with the record: a record loaded later (a restart, a cloud load) keeps it.
    auto reloaded = std::make_shared<DataStore>(*DataStoreJson::Read(DataStoreJson::Write(*state().Data())));
    state().SetDataStore(reloaded);
    Click(button);
    EXPECT_EQ(state().CurrencyBalance(), 125);
}

TEST_F(AdsAndRewards, AReloadedRecordWithTheFeaturedRewardClaimedHidesBothBadges)
{
    auto& badge = engine::CreateGameObject("badge");
    auto& settingsBadge = engine::CreateGameObject("settings badge");
    auto& button = Object("featured");
    auto& featured = button.AddComponent<FeaturedGameButton>();
    featured.rewardImage = &badge;
    featured.settingsRewardImage = &settingsBadge;
    engine.Step();
    EXPECT_TRUE(badge.activeSelf() && settingsBadge.activeSelf());

    // A changed copy is handed over instead of editing the live record, so the news arrives as it
    // does after a load, through SetDataStore.
    auto claimed = std::make_shared<DataStore>(*state().Data());
    claimed->ClaimedFeatureRewards.insert(SaveState::FEATURED_GAME_REWARD_KEY);
    state().SetDataStore(claimed);
    // No step comes in between: the badges follow the replaced record at once and do not wait for
    // a frame.
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(settingsBadge.activeSelf());

    Click(button);
    // A claimed reward pays nothing, yet the tap still opens the store page and is still counted.
    EXPECT_EQ(state().CurrencyBalance(), 100);
    ASSERT_EQ(services->opener.opened.size(), 1u);
    // The referrer is one query value that holds several pairs of its own. Their `=` and `&` are
    // written as %3D and %26, since a bare `&` would end the value after the first pair.
    EXPECT_EQ(services->opener.opened[0],
              "market://details?id=com.quor.glimmerdash&referrer=utm_source%3Dcrosspromotion"
              "%26utm_medium%3Dincentivized%26utm_content%3D25coins%26utm_campaign%3Dquor");
    EXPECT_EQ(services->analytics.Count("glimmerdash-reward-button-clicked"), 1);
}

TEST_F(AdsAndRewards, AnAddressTheOpenerRefusesPaysNothing)
{
    // A scheme the opener does not accept. The reward hangs on the page really opening, so a
    // refusal leaves both the coins and the claim untouched, and a later tap can still earn it.
    services->settings.facebookPageUrl = "file:///etc/passwd";
    auto& button = Object("facebook");
    // No rewardImage is set here; the button has to work without a badge.
    button.AddComponent<FacebookButton>();
    engine.Step();
    Click(button);
    EXPECT_EQ(state().CurrencyBalance(), 100);
    EXPECT_FALSE(state().HasClaimedFacebookReward());
    EXPECT_EQ(services->opener.refused.size(), 1u);
}

TEST_F(AdsAndRewards, TheRateButtonOpensTheStorePage)
{
    auto& button = Object("rate");
    button.AddComponent<RateButton>();
    engine.Step();
    Click(button);
    ASSERT_EQ(services->opener.opened.size(), 1u);
    EXPECT_EQ(services->opener.opened[0], "market://details?id=com.quor.game");
    EXPECT_EQ(services->analytics.Count("rate-button-clicked"), 1);
}

TEST_F(AdsAndRewards, TheLeaderboardNeedsASignInAndTheAchievementsAreShownAnyway)
{
    auto& leaderboard = Object("leaderboard");
    leaderboard.AddComponent<LeaderboardButton>();
    auto& achievements = Object("achievements");
    achievements.AddComponent<AchievementButton>();
    engine.Step();

    // With sign-in failing, the leaderboard tap ends in nothing, while the achievements are handed
    // on regardless. That is why `shown` holds a single entry after both taps.
    services->games.signInSucceeds = false;
    Click(leaderboard);
    Click(achievements);
    engine.Step(2);
    EXPECT_EQ(services->games.shown, std::vector<std::string>{"achievements"});

    services->games.signInSucceeds = true;
    Click(leaderboard);
    engine.Step(2);
    ASSERT_EQ(services->games.shown.size(), 2u);
    // The button asks for one particular board, given after the colon. The direct call further
    // down names none and gets the full list.
    EXPECT_TRUE(services->games.shown[1].starts_with("leaderboard:"));
    // Clicks are counted when tapped, before the sign-in is known, so the failed attempt counts as
    // well.
    EXPECT_EQ(services->analytics.Count("leaderboard-button-clicked"), 2);
    EXPECT_EQ(services->analytics.Count("achievements-button-clicked"), 1);

    SocialController::ViewLeaderboard(); // signed in now: at once, all boards
    EXPECT_EQ(services->games.shown.back(), "leaderboards");
}

// The id comes from a web lookup, with the configured one as the fallback. The third answer is a
// success with valid JSON, but an array where an object with "id" is expected, so a good status
// alone must not be enough.
TEST_F(AdsAndRewards, TheAdServiceStartsWithTheLookedUpIdOrTheConfiguredOne)
{
    const auto url = services->settings.adIdLookupUrl;
    const struct {
        const char* what;
        engine::WebResponse answer;
        std::string id;
    } cases[] = {
        {"answer abc", {true, 200, "{\"id\": \"abc\"}", {}}, "abc"},
        {"no network", {false, 0, "", "offline"}, services->settings.androidGameId},
        {"not an id", {true, 200, "[\"abc\"]", {}}, services->settings.androidGameId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake remembers its state between cases. It is put back to not started, with an empty
        // list, so each case shows its own single start.
        services->ads.initialized = false;
        services->ads.initializedWith.clear();
        services->web.Respond(url, c.answer);
        auto& object = engine::CreateGameObject("ads");
        object.AddComponent<AdServiceInitializer>();
        engine.Step(3);
        EXPECT_EQ(services->ads.initializedWith, std::vector<std::string>{c.id});
        engine::Destroy(object);
    }
}

TEST_F(AdsAndRewards, TheInterstitialShowsWhenLoadedAndSaysSoWhenNot)
{
    LogCapture log;
    auto& object = engine::CreateGameObject(Adcontrol::OBJECT_NAME);
    auto& ads = object.AddComponent<Adcontrol>();
    engine.Step();
    // The first step has asked for an ad but the fake has not delivered it; two more steps later
    // it is loaded.
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    engine.Step(2);
    ASSERT_TRUE(ads.IsInterstitialLoaded());
    ads.ShowInterstitial();
    EXPECT_EQ(services->ads.interstitialsShown, 1);
    // Two were created though one was shown: showing an interstitial at once requests the next, to
    // have it ready for the following break.
    EXPECT_EQ(services->ads.createdInterstitials.size(), 2u);
}

} // namespace

namespace {

TEST_F(AdsAndRewards, TheRunControllerAsksForAnInterstitialAtEveryPauseToggleAndEveryRunsEnd)
{
    // Has to come before the scene loads, because the scene's components are created from these
    // registered types.
    RegisterGameComponents(engine->components());
    engine->scenes().LoadScene("Endless");
    engine.Step(2);
    auto* game = engine->world().FindObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    // Added by hand after the scene is up, under the name by which the run's controller finds it.
    engine::CreateGameObject(Adcontrol::OBJECT_NAME).AddComponent<Adcontrol>();
    engine.Step(3);

    game->OnPauseButtonClicked(); // pausing
    engine.Step(3);               // the next one loads meanwhile
    game->OnPauseButtonClicked(); // and resuming
    engine.Step(3);
    EXPECT_EQ(services->ads.interstitialsShown, 2);
    game->Play(GameMode::ENDLESS);
    engine.Step(10);
    // Starting a run is no break, so ten steps into it the count is still 2.
    EXPECT_EQ(services->ads.interstitialsShown, 2);
    // The interstitial for the run's end is already loaded and will still show. The setting hits
    // its replacement, which leaves the last toggle below with nothing to show.
    services->ads.interstitialsFill = false; // for the one asked for after this
    game->GameOver(false);
    EXPECT_EQ(services->ads.interstitialsShown, 2) << "not over the death's beat";
    engine.Step(70);
    EXPECT_EQ(services->ads.interstitialsShown, 3);

    // Nothing loaded: the break passes without one.
    engine.Step(3);
    game->OnPauseButtonClicked();
    EXPECT_EQ(services->ads.interstitialsShown, 3);
}

} // namespace
