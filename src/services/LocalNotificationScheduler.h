#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "save/DateTime.h"

// Reminds a lapsed player: the next day, a week later and thirty days later, each at 14:00 local
// time, counted from the web date of the last new login day, so an active player never sees them.
// Rescheduled in the new language whenever the language changes.
class LocalNotificationScheduler : public engine::ComponentOf<LocalNotificationScheduler> {
public:
    static constexpr const char* TITLE_KEY = "local_notification_title";
    static constexpr const char* DAY_ONE_KEY = "local_notification_day_one";
    static constexpr const char* DAY_SEVEN_KEY = "local_notification_day_seven";
    static constexpr const char* DAY_THIRTY_KEY = "local_notification_day_thirty";
    static constexpr int DAY_ONE_ID = 1;
    static constexpr int DAY_SEVEN_ID = 7;
    static constexpr int DAY_THIRTY_ID = 30;
    static constexpr int HOUR_TO_NOTIFY = 14;

    // Class-wide, one each per process: the web's calendar date whenever the daily-login check
    // has read it, and the date to schedule the reminders from (a new login day).
    static engine::Event<const DateTime&>& SetDateFromWeb();
    static engine::Event<const DateTime&>& ScheduleLocalNotifications();

    DateTime dateFromWeb;
    bool dateFromWebSet = false;

    void Awake() override;

    // Schedules the three reminders from the calendar day of currentDate.
    void UpdateScheduledLocalNotifications(const DateTime& currentDate);

private:
    void OnNewLanguageLoaded();

    engine::Event<const DateTime&>::Subscription dateSubscription_;
    engine::Event<const DateTime&>::Subscription scheduleSubscription_;
    engine::Event<>::Subscription languageSubscription_;
};
