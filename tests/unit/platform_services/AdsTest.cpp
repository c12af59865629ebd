/*
 * Checks the house ad service and its scripted fake, with frames and the main thread queue driven
 * by hand. Show hands a card to the presenter, Update moves it on, and when it ends or is skipped
 * the presenter is dismissed and the caller gets a result. Results travel through the
 * MainThreadQueue, so a test sees them only after a Drain. Interstitials must also be loaded first
 * and are held back by an interval that any finished card restarts.
 */
#include "platform/Preferences.h"
#include "platform/services/HouseAds.h"
#include "platform/services/fakes/FakeAds.h"

#include <gtest/gtest.h>
#include <cstdlib>

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Records what the overlay was asked to do and holds on to the card on screen.
class RecordingPresenter : public AdPresenter {
public:
    void Present(HouseAdPlayback& playback) override
    {
        ++presented;
        // Borrowed, not owned: Dismiss clears it, so tests use it only while a card is on screen.
        current = &playback;
    }
    void Dismiss() override
    {
        ++dismissed;
        current = nullptr;
    }
    int presented = 0;
    int dismissed = 0;
    HouseAdPlayback* current = nullptr;
};

// One card of 5 seconds; the interstitial interval keeps its default, and tests about pacing set
// it themselves.
HouseAdsConfig OneCard() { return {5.0, {{"Endless mode", "Climb!"}}}; }

struct Frames {
    HouseAds& ads;
    MainThreadQueue& queue;
    // Runs whole frames, so the time covered is rounded up to the next 1/60 s.
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += FRAME) {
            queue.Drain();
            ads.Update(FRAME);
        }
        // Delivers what the last Update queued; without it a result from the final frame would be
        // missing when Run returns.
        queue.Drain();
    }
};

} // namespace

TEST(HouseAds, ARewardedCardWatchedToTheEndFinishes)
{
    MainThreadQueue queue;
    HouseAds ads(queue, OneCard());
    RecordingPresenter overlay;
    ads.SetPresenter(&overlay);
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "not before the service is initialized";
    ads.Initialize("quor-house-android", false);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));

    // Stays empty until the callback runs, which tells "no answer yet" from any result.
    std::optional<ShowResult> result;
    ads.Show("rewardedVideo", [&](ShowResult r) { result = r; });
    ASSERT_EQ(overlay.presented, 1);
    EXPECT_EQ(overlay.current->Card().title, "Endless mode");
    EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "the card on screen does not spend the next one";
    std::optional<ShowResult> second;
    ads.Show("rewardedVideo", [&](ShowResult r) { second = r; });
    // Even a refused Show answers through the queue. Only the second caller hears Failed; the
    // first card keeps running.
    queue.Drain();
    EXPECT_EQ(second, ShowResult::Failed) << "one ad at a time";
    EXPECT_EQ(overlay.presented, 1);

    // 4.9 of 5 seconds is a progress of 0.98. The next 0.2 s cross the end.
    Frames{ads, queue}.Run(4.9);
    EXPECT_FALSE(result) << "the card runs its whole time";
    EXPECT_GT(overlay.current->Progress(), 0.9f);
    Frames{ads, queue}.Run(0.2);
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_EQ(overlay.dismissed, 1);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST(HouseAds, ASkippedCardReportsSkippedOnce)
{
    MainThreadQueue queue;
    HouseAds ads(queue, OneCard());
    RecordingPresenter overlay;
    ads.SetPresenter(&overlay);
    ads.Initialize("id", false);

    std::vector<ShowResult> results;
    ads.Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    Frames{ads, queue}.Run(1.0);
    overlay.current->Skip();
    EXPECT_TRUE(results.empty()) << "the answer comes on a later frame";
    // Runs past the 5 seconds the card would have lasted, so a second result, Finished, would show
    // up here.
    Frames{ads, queue}.Run(6.0);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
    EXPECT_EQ(overlay.dismissed, 1);
}

TEST(HouseAds, WithoutInventoryNothingIsReadyAndShowingFails)
{
    MainThreadQueue queue;
    // The last argument says whether there are ads to show. It starts as false and is switched on
    // further down.
    HouseAds ads(queue, OneCard(), false);
    ads.Initialize("id", false);
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    std::optional<ShowResult> result;
    ads.Show("rewardedVideo", [&](ShowResult r) { result = r; });
    // Failure is not reported from inside Show, so callers can rely on the callback coming later
    // in every case.
    EXPECT_FALSE(result);
    queue.Drain();
    EXPECT_EQ(result, ShowResult::Failed);

    ads.SetInventoryAvailable(true);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST(HouseAds, InterstitialsLoadShowOnceAndClose)
{
    MainThreadQueue queue;
    HouseAds ads(queue, OneCard());
    RecordingPresenter overlay;
    ads.SetPresenter(&overlay);
    ads.Initialize("quor-house-app");
    auto interstitial = ads.CreateInterstitial("quor-house-interstitial");
    std::vector<std::string> events;
    auto a = interstitial->Loaded.Subscribe([&] { events.push_back("loaded"); });
    auto b = interstitial->Opened.Subscribe([&] { events.push_back("opened"); });
    auto c = interstitial->Closed.Subscribe([&] { events.push_back("closed"); });

    // Without a loaded ad this does nothing: no card, and no event in the list checked below.
    interstitial->Show(); // nothing loaded yet
    EXPECT_EQ(overlay.presented, 0);
    interstitial->Load();
    Frames{ads, queue}.Run(FRAME);
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    // Showing uses up the loaded ad, so each Show needs a Load before it.
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_EQ(overlay.presented, 1);
    overlay.current->Skip();
    Frames{ads, queue}.Run(FRAME);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));

    ads.SetInventoryAvailable(false);
    std::string reason;
    auto d = interstitial->FailedToLoad.Subscribe([&](const std::string& r) { reason = r; });
    // With no inventory the request ends in FailedToLoad, and its reason also arrives through the
    // queue.
    interstitial->Load();
    queue.Drain();
    EXPECT_EQ(reason, "No fill");
}

TEST(HouseAds, InterstitialsArePacedFromTheStartAndFromTheEndOfEveryCard)
{
    MainThreadQueue queue;
    HouseAdsConfig config = OneCard();
    // The 60 seconds count from Initialize at first, and later from the end of the last card.
    config.interstitialIntervalSeconds = 60;
    HouseAds ads(queue, config);
    RecordingPresenter overlay;
    ads.SetPresenter(&overlay);
    ads.Initialize("quor-house-app");
    Frames frames{ads, queue};
    auto interstitial = ads.CreateInterstitial("quor-house-interstitial");
    int loaded = 0;
    auto counted = interstitial->Loaded.Subscribe([&] { ++loaded; });

    // Called once only: the request waits out the interval by itself and is filled after 60 s,
    // between the two checks at 59 and 60.1.
    interstitial->Load();
    frames.Run(59);
    EXPECT_FALSE(interstitial->IsLoaded()) << "none in the first minute of play";
    frames.Run(1.1);
    ASSERT_TRUE(interstitial->IsLoaded());
    EXPECT_EQ(loaded, 1);

    interstitial->Show();
    frames.Run(5.1); // watched to its end
    // The card ended about 0.1 s before this, so 59 s later the interval still has nearly a second
    // to go.
    interstitial->Load();
    frames.Run(59);
    EXPECT_FALSE(interstitial->IsLoaded()) << "the pace counts from the end of the last card";

    // A rewarded card is an ad seen too: the next interstitial waits a whole interval after it.
    ads.Initialize("quor-house-android", false);
    // A null callback is accepted. The Load made above is still waiting, and this card restarts
    // its interval.
    ads.Show("rewardedVideo", nullptr);
    frames.Run(5.1);
    // The card ended about 0.1 s ago, so this reaches 55.1 s, too early, although almost two
    // minutes have passed since the last interstitial. The final 5 s make it 60.1.
    frames.Run(55);
    EXPECT_FALSE(interstitial->IsLoaded());
    frames.Run(5);
    EXPECT_TRUE(interstitial->IsLoaded());
}

TEST(HouseAds, ThePreferenceSetsTheInterstitialPace)
{
    Preferences prefs;
    const HouseAdsConfig shipped = HouseAdsConfig::Defaults();
    // With nothing stored the preference is empty, and an empty value leaves the shipped interval
    // as it is.
    EXPECT_EQ(shipped.WithInterstitialInterval(HouseAdsConfig::InterstitialIntervalPreference(prefs))
                  .interstitialIntervalSeconds,
              shipped.interstitialIntervalSeconds);
    prefs.SetInt("interstitial-interval", 0);
    // Zero is a stored value and not the same as none. Whole and fractional numbers are both read,
    // and 2.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(HouseAdsConfig::InterstitialIntervalPreference(prefs), 0.0);
    prefs.SetFloat("interstitial-interval", 2.5f);
    EXPECT_EQ(HouseAdsConfig::InterstitialIntervalPreference(prefs), 2.5);
    prefs.SetString("interstitial-interval", "soon");
    EXPECT_EQ(HouseAdsConfig::InterstitialIntervalPreference(prefs), std::nullopt);
}

TEST(FakeAds, FollowsItsScript)
{
    MainThreadQueue queue;
    FakeAds ads(queue);
    std::vector<ShowResult> results;
    auto record = [&](ShowResult r) { results.push_back(r); };

    ads.Show("rewardedVideo", record); // not ready
    ads.readyPlacements.insert("rewardedVideo");
    // The script gives one result to each accepted Show. The second call takes Skipped, and the
    // third finds it empty and waits for EndShowing.
    ads.results = {ShowResult::Skipped};
    ads.Show("rewardedVideo", record);
    ads.Show("rewardedVideo", record); // no script left: stays on screen
    queue.Drain();
    EXPECT_TRUE(ads.IsShowing());
    ads.EndShowing(ShowResult::Finished);
    queue.Drain();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}));
    // All three calls are noted, the refused one included.
    EXPECT_EQ(ads.shownPlacements.size(), 3u);
}

TEST(HouseAdsConfig, TheShippedCardsLoad)
{
    // The variable names the assets folder; without it the path is relative to the working
    // directory.
    const char* assets = std::getenv("QUOR_ASSETS");
    const auto config = HouseAdsConfig::Load(assets ? assets : "assets");
    EXPECT_DOUBLE_EQ(config.durationSeconds, 5.0);
    EXPECT_DOUBLE_EQ(config.interstitialIntervalSeconds, 180.0);
    // The file must hold as many cards as the built-in defaults, so a card added to one has to be
    // added to the other.
    ASSERT_EQ(config.cards.size(), HouseAdsConfig::Defaults().cards.size());
    for (const auto& card : config.cards)
        EXPECT_FALSE(card.title.empty() || card.text.empty());
}
