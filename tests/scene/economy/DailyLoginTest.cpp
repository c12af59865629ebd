/*
 * Checks daily logins from the time service's answer to the claimed reward and the scheduled
 * reminders. The fake web service supplies a time in minutes, a newly created
 * DailyLoginRewardsChecker turns it into a calendar day and updates the streak in the save record,
 * and the day buttons and screen read that record when a reward is claimed. The services must be
 * installed and the record loaded before a checker starts. One fixture builds a bare screen by
 * hand; the other uses the authored one to test its map, markers and hints.
 */
#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "economy/ChestPage.h"
#include "economy/ChestRewardPanel.h"
#include "economy/DailyLoginRewardsChecker.h"
#include "economy/DailyRewardButton.h"
#include "economy/DailyRewardsScreen.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "save/DataManager.h"
#include "services/LocalNotificationScheduler.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedText.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "support/TimeZone.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::EpochMinutesUtc;

namespace {

// The fake answers by exact address, so the settings and the canned answers must use the same
// string. It is https because the checker refuses plain http.
constexpr const char* TIME_URL = "https://time.test/time/minutes-since-unix-epoch.php";

// A record, fake services answering the time service, a screen with its 21 day buttons and the
// reminder scheduler; each Login() is one start of the menu scene on a day the service names.
class DailyLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        auto fakes = std::make_unique<FakeServices>();
        fakes->settings.timeServiceUrl = TIME_URL;
        // The raw pointer is taken before ownership moves to Services. It stays usable for as long
        // as the engine keeps these services installed.
        services = fakes.get();
        engine->Get<Services>().Install(std::move(fakes));
        services_testing::LoadRecord(engine);
        // Logins are not counted while the tutorial is unfinished, so without this the streak
        // would never start.
        services_testing::CompleteTutorial();

        GameObject& screenObject = CreateGameObject("DailyRewardsScreen");
        screen = &screenObject.AddComponent<DailyRewardsScreen>();
        for (int day = 1; day <= 21; ++day) {
            GameObject& b = CreateGameObject("Day" + std::to_string(day), &screenObject.transform());
            GameObject& collected = CreateGameObject("Collected", &b.transform());
            // Hidden at first, so a test that finds it active knows that a claim has shown it.
            collected.SetActive(false);
            auto& button = b.AddComponent<DailyRewardButton>();
            button.dayNumber = day;
            button.collectedImage = collected;
            buttons.push_back(&button);
        }
        // Present in every test of this fixture, so a counted login also schedules reminders.
        CreateGameObject("Reminders").AddComponent<LocalNotificationScheduler>();
    }

    SaveState& Save() { return DataManager::instance().saveState; }

    // One start of the menu: the checker asks the service and records the day.
    void Login(const std::string& answer)
    {
        services->web.RespondText(TIME_URL, answer);
        StartChecker();
    }
    // The service speaks in whole minutes since the epoch, so the date is converted as UTC. Noon
    // is the default hour, well away from either midnight.
    void Login(int year, int month, int day, int hour = 12)
    {
        Login(std::to_string(EpochMinutesUtc(year, month, day, hour)));
    }

    void StartChecker()
    {
        // Removes the checker of the previous start. A new one is needed each time because a
        // checker makes its check once, when it starts.
        if (checker)
            Destroy(checker->gameObject());
        checker = &CreateGameObject("Checker").AddComponent<DailyLoginRewardsChecker>();
        // Set before the first step below, so the checker has its screen when it runs.
        checker->dailyRewardsScreen = screen;
        // Bounded, so a checker that never finishes fails the assertion below instead of hanging
        // the test.
        for (int i = 0; i < 30 && !checker->HasChecked(); ++i)
            engine.Step();
        ASSERT_TRUE(checker->HasChecked());
    }

    // Days count from 1 and the vector from 0, so day 21 is element 20. There is no range check,
    // and day must lie within 1 to 21.
    DailyRewardButton& Button(int day) { return *buttons[static_cast<std::size_t>(day - 1)]; }

    // Declared before the engine, so the zone is in force when the engine is built and is restored
    // only after the engine is gone.
    testing_support::InTimeZone utc{"UTC"};
    testing_support::TestEngine engine;
    FakeServices* services = nullptr;
    DailyRewardsScreen* screen = nullptr;
    // Pointers only; the buttons belong to their game objects.
    std::vector<DailyRewardButton*> buttons;
    DailyLoginRewardsChecker* checker = nullptr;
};

} // namespace

TEST_F(DailyLogin, TheStreakFollowsTheWebsCalendarDays)
{
    Login(2031, 3, 3, 23);
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    EXPECT_FALSE(Save().HasClaimedDailyRewardToday());
    // The hour is dropped: a login at 23:00 is stored as the start of its day, which lets later
    // logins be compared by date alone.
    EXPECT_EQ(Save().LastLoginDate().ToIsoString(), "2031-03-03T00:00:00");

    // Claimed here so that the next two logins can show both sides: the same day keeps the claim
    // and a new day clears it.
    ASSERT_TRUE(Button(1).ClaimRewardForDay());
    Login(2031, 3, 3, 23); // the same day again: nothing moves, the claim stands
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    EXPECT_TRUE(Save().HasClaimedDailyRewardToday());

    // Only an hour after the last login, which rules out a count based on 24 hours having passed.
    Login(2031, 3, 4, 0); // just after midnight: the next calendar day
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 2);
    EXPECT_FALSE(Save().HasClaimedDailyRewardToday());
    Login(2031, 3, 5);
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 3);
    Login(2031, 3, 7); // a day missed
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    Login(2031, 3, 2); // the service going back in time gives nothing
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    // The streak was already 1, so it alone could not show that the earlier date was ignored. The
    // stored date could, and it has not moved back.
    EXPECT_EQ(Save().LastLoginDate().ToIsoString(), "2031-03-07T00:00:00");
}

TEST_F(DailyLogin, ANewPlayersDaysInTheTutorialCountForNothingSoDayOneIsTheFirstDayHome)
{
    Save().CreateNewDefaultDataStore(); // a new player, whom every start sends into the tutorial
    Login(2031, 3, 3, 23);              // the first start, late in the evening
    // MinValue stands for no login recorded yet.
    EXPECT_EQ(Save().LastLoginDate(), DateTime::MinValue());
    Login(2031, 3, 4, 0); // played on past midnight, or quit and started again the next day
    EXPECT_EQ(Save().LastLoginDate(), DateTime::MinValue());
    EXPECT_TRUE(services->notifications.pending.empty()) << "no reminders of rewards not yet offered";

    services_testing::CompleteTutorial();
    // The same calendar day as the login just before. It still counts as the first, because that
    // earlier one left no date behind.
    Login(2031, 3, 4, 9); // the first check after the tutorial: home at last
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    EXPECT_EQ(Save().LastLoginDate().ToIsoString(), "2031-03-04T00:00:00");
    EXPECT_FALSE(Save().HasClaimedDailyRewardToday());
    EXPECT_TRUE(Button(1).ClaimRewardForDay());
    Login(2031, 3, 4, 20); // home again the same day
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 1);
    EXPECT_FALSE(Button(1).ClaimRewardForDay()) << "day 1 is paid once";
    Login(2031, 3, 5);
    EXPECT_EQ(Save().ConsecutiveLoginDays(), 2);
}

TEST_F(DailyLogin, DayTwentyOneIsFollowedByDayOne)
{
    // Logins on 22 successive days within one month: login 21 gives 21 and login 22 starts again
    // at 1.
    for (int day = 1; day <= 22; ++day) {
        Login(2031, 5, day);
        EXPECT_EQ(Save().ConsecutiveLoginDays(), day == 22 ? 1 : day) << "login " << day;
    }
}

TEST_F(DailyLogin, AStoredStreakOutsideTheLadderIsSetToOne)
{
    // The ladder runs from 1 to 21. Only the first pass is a new day; 25 and -3 are corrected on a
    // day already recorded, where a valid streak would have been left alone.
    for (int stored : {0, 25, -3}) {
        Save().SetConsecutiveLoginDays(stored);
        Login(2031, 3, 3);
        EXPECT_EQ(Save().ConsecutiveLoginDays(), 1) << stored;
    }
}

TEST_F(DailyLogin, WithoutATrustworthyWebDateNothingAdvancesAndTheScreenSaysSo)
{
    // Gives the record a known state, streak 1 on 3 March, which every failure below must leave in
    // place.
    Login(2031, 3, 3);
    GameObject& unavailable = CreateGameObject("Unavailable");
    screen->rewardsUnavailableGraphic = unavailable;
    const int balance = Save().CurrencyBalance();
    // Each case sets up its failure only when its turn comes. The answer "12" is a proper number
    // but means twelve minutes past midnight on 1 January 1970, and 4096 digits fit no integer.
    // Losing the internet comes last because nothing switches it back on.
    struct Case {
        const char* what;
        std::function<void()> serve;
    } cases[] = {
        {"garbage", [&] { services->web.RespondText(TIME_URL, "<html>maintenance</html>"); }},
        {"a huge body", [&] { services->web.RespondText(TIME_URL, std::string(4096, '9')); }},
        {"an implausible time", [&] { services->web.RespondText(TIME_URL, "12"); }},
        {"an error", [&] { services->web.RespondError(TIME_URL, "HTTP status 500", 500); }},
        {"no internet", [&] { services->reachability.reachable = false; }},
    };
    for (const Case& c : cases) {
        // Hidden again each time, so that finding it shown is the work of this case and not of the
        // one before.
        unavailable.SetActive(false);
        c.serve();
        // Started directly, because Login() would replace the failure with a proper answer.
        StartChecker();
        EXPECT_TRUE(unavailable.activeSelf()) << c.what;
        EXPECT_EQ(Save().ConsecutiveLoginDays(), 1) << c.what;
        EXPECT_EQ(Save().LastLoginDate().ToIsoString(), "2031-03-03T00:00:00") << c.what;
    }
    EXPECT_EQ(Save().CurrencyBalance(), balance);
}

TEST_F(DailyLogin, APlainHttpAddressIsNeverAsked)
{
    // Changed before the checker starts. No request may go out at all, so the canned answer for
    // the https address is never reached.
    services->settings.timeServiceUrl = "http://time.test/time/minutes-since-unix-epoch.php";
    testing_support::LogCapture log;
    Login(2031, 3, 3);
    EXPECT_TRUE(services->web.RequestedUrls().empty());
    EXPECT_TRUE(log.AnyContaining("is not https"));
    EXPECT_EQ(Save().LastLoginDate(), DateTime::MinValue());
}

TEST_F(DailyLogin, OnlyTodaysButtonClaimsAndOnlyOnce)
{
    Login(2031, 3, 3);
    Login(2031, 3, 4); // day 2: 30 coins in the authored set
    // Read after both logins, so the difference below comes from the claims alone.
    const int before = Save().CurrencyBalance();
    EXPECT_FALSE(Button(1).ClaimRewardForDay());
    EXPECT_FALSE(Button(3).ClaimRewardForDay());
    EXPECT_TRUE(Button(2).ClaimRewardForDay());
    EXPECT_FALSE(Button(2).ClaimRewardForDay());
    // Four attempts were made on three buttons, and the sum shows that exactly one of them paid.
    EXPECT_EQ(Save().CurrencyBalance(), before + 30);
    EXPECT_TRUE(Save().HasClaimedDailyRewardToday());
    EXPECT_TRUE(Button(2).collectedImage->activeSelf());
    EXPECT_EQ(services->analytics.Count("daily-reward-claimed-2"), 1);
}

TEST_F(DailyLogin, ClosingTheScreenClaimsTodaysRewardFirst)
{
    Login(2031, 3, 3);
    screen->gameObject().SetActive(true);
    engine.Step(2);
    const int before = Save().CurrencyBalance();
    screen->ClosePanel();
    // Day 1 is worth 25 coins. The second close below finds the reward claimed and adds nothing.
    EXPECT_EQ(Save().CurrencyBalance(), before + 25);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    screen->ClosePanel();
    EXPECT_EQ(Save().CurrencyBalance(), before + 25);
}

TEST_F(DailyLogin, AChestDayOpensTheChestPanelAndIsKeptWhenThereIsNone)
{
    // Seven logins in a row bring the streak to day 7, whose reward is a chest and not coins.
    for (int day = 1; day <= 7; ++day)
        Login(2031, 3, day);
    ASSERT_EQ(Save().ConsecutiveLoginDays(), 7);
    testing_support::LogCapture log;
    EXPECT_FALSE(Button(7).ClaimRewardForDay());
    // A refused claim must not use up the day. If the flag were set here, the player would lose
    // the chest and the later claim would fail.
    EXPECT_FALSE(Save().HasClaimedDailyRewardToday());
    EXPECT_TRUE(log.AnyContaining("No chest reward panel"));

    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject* panelObject = Instantiate("UI/Panels/ChestReward", std::nullopt, std::nullopt, &canvas.transform());
    ASSERT_TRUE(panelObject);
    // Switched off first, so that finding it active later proves the claim opened it.
    panelObject->SetActive(false);
    auto* panel = panelObject->GetComponent<ChestRewardPanel>();
    screen->chestRewardPanel = panel;
    const int before = Save().CurrencyBalance();
    EXPECT_TRUE(Button(7).ClaimRewardForDay());
    EXPECT_FALSE(Button(7).ClaimRewardForDay());
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_TRUE(panel->bronzeChestPage->gameObject().activeSelf());
    EXPECT_FALSE(panel->silverChestPage->gameObject().activeSelf());
    // The chest itself is the reward, so opening the panel neither pays nor charges coins.
    EXPECT_EQ(Save().CurrencyBalance(), before);
}

TEST_F(DailyLogin, ANewDaySchedulesTheThreeRemindersAtTwoInTheAfternoon)
{
    Login(2031, 3, 3, 23); // 23:30 would do as well: the calendar day counts
    const auto& pending = services->notifications.pending;
    ASSERT_EQ(pending.size(), 3u);
    // Two in the afternoon of the given day, with minutes turned into seconds for the clock. The
    // fixture's UTC zone makes local time and UTC agree.
    auto at = [](int month, int day) {
        return std::chrono::system_clock::from_time_t(static_cast<std::time_t>(EpochMinutesUtc(2031, month, day, 14)) *
                                                      60);
    };
    // The ids are also the number of days after the login's date. From 3 March, 1 day leads to the
    // 4th, 7 days to the 10th, and 30 days past the end of March to 2 April.
    EXPECT_EQ(services->notifications.Find(1)->fireTime, at(3, 4));
    EXPECT_EQ(services->notifications.Find(7)->fireTime, at(3, 10));
    EXPECT_EQ(services->notifications.Find(30)->fireTime, at(4, 2));
    EXPECT_EQ(pending.front().channel, "default_android_channel");
    EXPECT_EQ(services->notifications.channels.front().id, "default_android_channel");

    // The same day again reschedules nothing; a language change does, in the new language.
    const int calls = services->notifications.scheduleCalls;
    // Compares the number of calls and not just the pending list, because rescheduling the same
    // three reminders would leave the list looking the same.
    Login(2031, 3, 3, 23);
    EXPECT_EQ(services->notifications.scheduleCalls, calls);
    LocalizationManager::instance().LoadLocalizedText("fr-FR");
    EXPECT_EQ(services->notifications.scheduleCalls, calls + 3);
    EXPECT_EQ(services->notifications.Find(1)->text,
              LocalizationManager::instance().GetLocalizedValue(LocalNotificationScheduler::DAY_ONE_KEY));
    // The LocalizationManager is shared, so the language is put back for the tests that follow.
    LocalizationManager::instance().LoadLocalizedText("en");
}

TEST(LocalNotificationScheduler, ALanguageChangeBeforeAnyWebDateSchedulesNothing)
{
    testing_support::TestEngine engine;
    auto fakes = std::make_unique<FakeServices>();
    // Taken before the pointer is moved. The object itself stays where it is, so the reference
    // remains good.
    FakeServices& services = *fakes;
    engine->Get<Services>().Install(std::move(fakes));
    // No checker runs in this test, so the scheduler never learns a date from which to count its
    // reminders.
    CreateGameObject("Reminders").AddComponent<LocalNotificationScheduler>();
    LocalizationManager::instance().LoadLocalizedText("ko");
    EXPECT_EQ(services.notifications.scheduleCalls, 0);
    LocalizationManager::instance().LoadLocalizedText("en");
}

namespace {

// The authored screen, shown on day 8 of a streak whose day is already recorded.
class DailyRewardsMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        auto fakes = std::make_unique<FakeServices>();
        fakes->settings.timeServiceUrl = TIME_URL;
        // Nine in the morning of 8 March, the day stored in the record below, so the check finds a
        // day already counted and the streak stays at 8.
        fakes->web.RespondText(TIME_URL, std::to_string(EpochMinutesUtc(2031, 3, 8, 9)));
        engine->Get<Services>().Install(std::move(fakes));
        services_testing::LoadRecord(engine);
        SaveState& save = DataManager::instance().saveState;
        // Written after loading, which would replace it, and before the canvas exists, so the
        // screen finds the streak when it starts.
        save.SetConsecutiveLoginDays(8);
        save.SetLastLoginDate(DateTime(2031, 3, 8));
        ASSERT_TRUE(Instantiate("UI/DailyRewards/DailyRewardsCanvas"));
        engine.Step(3);
        screen = engine->world().FindObjectOfType<DailyRewardsScreen>();
        ASSERT_TRUE(screen && screen->gameObject().activeInHierarchy());
        // The height of day 8 on the map, from which the tests work out where the pan should end.
        todayY = screen->GetCurrentDayButton(8)->GetComponent<RectTransform>()->anchoredPosition.y;
    }
    float MapY() const { return screen->progressionMap->anchoredPosition.y; }

    testing_support::InTimeZone utc{"UTC"};
    testing_support::TestEngine engine;
    DailyRewardsScreen* screen = nullptr;
    float todayY = 0;
};

} // namespace

TEST_F(DailyRewardsMap, PansDownThePathToTodayAndMarksTheDaysBefore)
{
    // Read after the three steps of the set-up, so the pan may already have begun. The next check
    // asks only that it goes on rising.
    const float start = MapY();
    engine.Step(5);
    EXPECT_GT(MapY(), start);
    engine.Step(300);
    // The map ends at the opposite of the button's height, which cancels it out: a button at -600
    // would bring the map to 600.
    EXPECT_FLOAT_EQ(MapY(), -todayY);
    EXPECT_TRUE(screen->todayButton.get() == screen->GetCurrentDayButton(8));
    EXPECT_TRUE(screen->GetCurrentDayButton(8)->todayImage->activeSelf());
    EXPECT_TRUE(screen->GetCurrentDayButton(7)->collectedImage->activeSelf());
    EXPECT_FALSE(screen->GetCurrentDayButton(8)->collectedImage->activeSelf());
    EXPECT_FALSE(screen->GetCurrentDayButton(9)->collectedImage->activeSelf());
    // The hint asks for a claim while one is open. The claim below changes it at once, with no
    // step of the engine in between.
    EXPECT_EQ(screen->hintText->Key(), DailyRewardsScreen::HINT_CLAIM_KEY);
    EXPECT_TRUE(screen->GetCurrentDayButton(8)->ClaimRewardForDay());
    EXPECT_EQ(screen->hintText->Key(), DailyRewardsScreen::HINT_COME_BACK_KEY);
}

TEST_F(DailyRewardsMap, ATouchStopsThePanWhereItIs)
{
    engine.Step(10);
    engine->input().InjectPointer(Input::PointerPhase::Down, {20, 20});
    // The touch is handled during this step, so the position is read after it and not before.
    engine.Step();
    const float stopped = MapY();
    engine->input().InjectPointer(Input::PointerPhase::Up, {20, 20});
    engine.Step(120);
    // Compared exactly: after a stopped pan nothing may move the map, not even by a rounding
    // error, in 120 further steps.
    EXPECT_EQ(MapY(), stopped);
    // Shows that the touch cut the pan short; a map that had already arrived would also stand
    // still.
    EXPECT_LT(stopped, -todayY);
}
