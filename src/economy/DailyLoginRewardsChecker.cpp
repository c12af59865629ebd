/*
 * Runs the daily check once per start as a coroutine: it fetches the time, turns it into a
 * calendar date, records the login and finishes. With or without a web date, CheckDailyLogin ends
 * in FinishCheck, which repairs the streak, saves and tells the listeners. webDateKnown carries
 * the result of the request to the code that decides whether a login counts, and checked_ holds
 * Update back until the check is over.
 */
#include "economy/DailyLoginRewardsChecker.h"

#include "economy/DailyRewardsScreen.h"
#include "economy/TimeServiceAnswer.h"
#include "frontend/SceneController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/LocalNotificationScheduler.h"

#include <chrono>
#include <memory>

using namespace engine;

void DailyLoginRewardsChecker::DescribeFields(Fields& f)
{
    f("dailyRewardsScreen", dailyRewardsScreen);
    f("showScreenWhenUnclaimed", showScreenWhenUnclaimed);
}

void DailyLoginRewardsChecker::Start()
{
    // Worlds built without a record (some tests) have no streak to keep.
    if (!DataManager::instance().saveState.Data()) {
        Log::Warning("[DailyLoginRewardsChecker] No record is loaded: no daily rewards");
        // The check never starts here, so checked_ stays false, Update does nothing and Checked is
        // not raised.
        return;
    }
    StartCoroutine(CheckDailyLogin());
}

// Only ever opens the screen, when the overlay is active and the screen is not; closing it is not
// done here.
void DailyLoginRewardsChecker::Update()
{
    SceneController* flow = SceneController::instance();
    DailyRewardsScreen* screen = dailyRewardsScreen.get();
    if (!flow || !screen || !checked_)
        return;
    const GameObject* overlay = flow->dailyRewardScreen.get();
    if (overlay && overlay->activeInHierarchy() && !screen->gameObject().activeSelf())
        screen->gameObject().SetActive(true);
}

std::string DailyLoginRewardsChecker::EpochMinutesUrl() { return Services::Current().Settings().timeServiceUrl; }

Task DailyLoginRewardsChecker::CheckDailyLogin()
{
    // Hidden while the request is under way, so the player does not see the map before the streak
    // is up to date.
    if (DailyRewardsScreen* screen = dailyRewardsScreen.get())
        screen->gameObject().SetActive(false);

    if (!Services::Current().Network().IsInternetReachable()) {
        Log::Info("[DailyLoginRewardsChecker] No internet: daily rewards are unavailable");
        SetRewardsUnavailableGraphic();
    } else {
        co_await SetEpochMinutesFromWeb(EpochMinutesUrl());
        Log::Info("[DailyLoginRewardsChecker] Set epoch minutes from web");
        if (webDateKnown) {
            const DateTime date = GetDateFromEpochMinutes(currentTimeEpochMinutes);
            LocalNotificationScheduler::SetDateFromWeb().Invoke(date);
            RecordLogin(date);
            // Available means that today's date is known, not that a reward is still unclaimed;
            // the record keeps track of that.
            SetRewardsAvailableGraphic();
        } else {
            SetRewardsUnavailableGraphic();
        }
    }
    FinishCheck();
}

// The address is taken by value so that it lives in the coroutine's frame across the wait. Each
// early exit leaves webDateKnown false and the minutes as they were, so callers must test the flag
// before using the number.
Task DailyLoginRewardsChecker::SetEpochMinutesFromWeb(std::string url)
{
    webDateKnown = false;
    if (!TimeServiceAnswer::IsTrustedAddress(url)) {
        Log::Error("[DailyLoginRewardsChecker] The time service address is not https: " + url);
        co_return;
    }
    auto request = Services::Current().Web().Get(url);
    // A steady clock is not moved by changes to the device's date, so the time-out keeps its
    // length.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(TIME_SERVICE_TIMEOUT_SECONDS));
    auto answered =
        WaitUntil([request, deadline] { return request->IsDone() || std::chrono::steady_clock::now() >= deadline; });
    co_await answered;
    // Asks the request rather than the clock, so an answer that arrives just at the deadline is
    // still used.
    if (!request->IsDone()) {
        Log::Warning("[DailyLoginRewardsChecker] The time service did not answer within " +
                     std::to_string(static_cast<int>(TIME_SERVICE_TIMEOUT_SECONDS)) + " s [" + url + "]");
        co_return;
    }
    const WebResponse& response = request->Response();
    if (!response.ok) {
        Log::Warning("[DailyLoginRewardsChecker] The time service failed: " + response.error + " [" + url + "]");
        co_return;
    }
    std::string whyNot;
    auto minutes = TimeServiceAnswer::ParseEpochMinutes(response.text, &whyNot);
    if (!minutes) {
        Log::Warning("[DailyLoginRewardsChecker] The time service's answer was refused: " + whyNot + " [" + url + "]");
        co_return;
    }
    // The number and the flag are set together, and only after the answer has been parsed.
    currentTimeEpochMinutes = *minutes;
    webDateKnown = true;
    Log::Info("Epoch Time in minutes: " + std::to_string(currentTimeEpochMinutes) + " obtained from web [" + url + "]");
}

DateTime DailyLoginRewardsChecker::GetDateFromEpochMinutes(std::int32_t epochTimeInMinutes)
{
    const DateTime local = TimeServiceAnswer::LocalTimeFromEpochMinutes(epochTimeInMinutes);
    Log::Info("[DailyLoginRewardChecker] " + local.ToIsoString() + ": set as local time from epoch conversion");
    // Dropping the time of day lets logins be compared by whole days: 23:50 and 00:10 the same
    // night are one day apart.
    return local.Date().WithKind(DateTimeKind::Unspecified);
}

// With a last login on the 10th and a streak of 4, the 10th keeps 4, the 11th gives 5 and the 12th
// gives 1. The current date must not lie before the last one, as it would pass the second test and
// grow the streak; RecordLogin turns such dates away first.
int DailyLoginRewardsChecker::SetConsecutiveLoginDays(const DateTime& current, const DateTime& last, int streak)
{
    if (current == last)
        return streak;
    if (current <= last.AddDays(1))
        return streak + 1;
    return 1;
}

void DailyLoginRewardsChecker::RecordLogin(const DateTime& date)
{
    SaveState& save = DataManager::instance().saveState;
    // The ladder starts on the first day its reward can be offered, the day a new player first
    // comes home: a day spent only in the forced tutorial counts for nothing, so a tutorial
    // played across midnight, or left and taken up again the next day, neither loses day 1 nor
    // counts a day twice.
    if (!save.HasCompletedTutorial()) {
        Log::Info("[DailyLoginRewardsChecker] In the tutorial: no login day is counted yet");
        return;
    }
    const DateTime last = save.LastLoginDate();
    // A repeated or earlier date changes nothing, so a second start on the same day cannot reopen
    // the claim, nor can a local date that falls back after a change of time zone. MinValue stands
    // for no login so far and is let through; the next step then starts the streak at 1.
    if (date <= last && last != DateTime::MinValue())
        return;
    // Uses the previous login date, which was read before SetLastLoginDate replaces it below.
    save.SetConsecutiveLoginDays(SetConsecutiveLoginDays(date, last, save.ConsecutiveLoginDays()));
    // A new login day opens a new claim.
    save.SetHasClaimedDailyRewardToday(false);
    save.SetLastLoginDate(date);
    Log::Info("[DailyLoginRewardsChecker] New login day " + date.ToIsoString() + ": streak day " +
              std::to_string(save.ConsecutiveLoginDays()));
    LocalNotificationScheduler::ScheduleLocalNotifications().Invoke(date);
}

// Also runs when the web date is unknown, so the streak is brought into range and the record saved
// in that case too.
void DailyLoginRewardsChecker::FinishCheck()
{
    SaveState& save = DataManager::instance().saveState;
    // The ladder starts over after its last day: a streak of 22 becomes 1, and so does a 0 from a
    // record that has no login day yet.
    if (save.ConsecutiveLoginDays() > MAX_STREAK_DAYS || save.ConsecutiveLoginDays() <= 0)
        save.SetConsecutiveLoginDays(1);
    SaveController::SaveLocal();
    // Set before the flow and the listeners are called, so that HasChecked already answers true
    // inside their handlers.
    checked_ = true;
    // A record that has never had a login day has nothing to claim yet.
    if (showScreenWhenUnclaimed && !save.HasClaimedDailyRewardToday() && save.LastLoginDate() != DateTime::MinValue())
        if (DailyRewardsScreen* screen = dailyRewardsScreen.get())
            screen->gameObject().SetActive(true);
    if (SceneController* flow = SceneController::instance())
        flow->OnDailyLoginChecked();
    Checked.Invoke();
}

// Changes only what the screen shows; whether a day can be claimed is decided by DailyRewardButton
// from the record.
void DailyLoginRewardsChecker::SetRewardsAvailableGraphic()
{
    if (DailyRewardsScreen* screen = dailyRewardsScreen.get())
        screen->SetDailyRewardsScreenGraphic(DailyRewardsStatus::Available);
}

void DailyLoginRewardsChecker::SetRewardsUnavailableGraphic()
{
    if (DailyRewardsScreen* screen = dailyRewardsScreen.get())
        screen->SetDailyRewardsScreenGraphic(DailyRewardsStatus::Unavailable);
}
