#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "save/DateTime.h"
#include "shared/DailyRewardsStatus.h"

#include <cstdint>
#include <string>

class DailyRewardsScreen;

// On the menu: reads today's date from the web time service and advances the login streak. The
// device clock is never consulted for the streak, so changing the phone's date gives nothing;
// without a trustworthy web date nothing advances and the screen says rewards are unavailable.
class DailyLoginRewardsChecker : public engine::ComponentOf<DailyLoginRewardsChecker> {
public:
    static constexpr int MAX_STREAK_DAYS = 21;
    // Wall-clock seconds the start-up waits for the time service before it gives up for this run.
    static constexpr double TIME_SERVICE_TIMEOUT_SECONDS = 4.0;

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<DailyRewardsScreen> dailyRewardsScreen;
    // For scenes without the front end's flow, which otherwise decides when the screen shows.
    bool showScreenWhenUnclaimed = false;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    std::int32_t currentTimeEpochMinutes = -1;
    bool webDateKnown = false;

    // Raised once the start-up check has finished, whatever its outcome.
    engine::Event<> Checked;
    bool HasChecked() const { return checked_; }

    void Start() override;
    // Follows the front end's daily rewards overlay: the map is drawn over it while it is open.
    void Update() override;

    // The time service's address from the services configuration.
    static std::string EpochMinutesUrl();
    // Issues the GET and waits for it (or for the time-out); on a trustworthy answer sets
    // currentTimeEpochMinutes and webDateKnown.
    engine::Task SetEpochMinutesFromWeb(std::string url);

    // The streak after a login on `current` when the last recorded login was `last` (both
    // calendar dates): the same day keeps it, the next day grows it, anything later restarts it.
    static int SetConsecutiveLoginDays(const DateTime& current, const DateTime& last, int streak);
    // The device-local calendar date of the web's minutes, of unspecified kind, as the record
    // keeps it.
    static DateTime GetDateFromEpochMinutes(std::int32_t epochTimeInMinutes);

    void SetRewardsAvailableGraphic();
    void SetRewardsUnavailableGraphic();

private:
    engine::Task CheckDailyLogin();
    void RecordLogin(const DateTime& date);
    void FinishCheck();

    bool checked_ = false;
};
