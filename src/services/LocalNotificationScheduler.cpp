/*
 * Turns a calendar date into three scheduled notifications. Awake connects the two class-wide
 * events and the language event to this component. A date on the schedule event goes straight to
 * UpdateScheduledLocalNotifications, while a date on the web event is only remembered, for
 * OnNewLanguageLoaded to send through the schedule event later.
 */
#include "services/LocalNotificationScheduler.h"

#include "services/LocalNotificationService.h"
#include "services/LocalizationManager.h"

#include <array>

engine::Event<const DateTime&>& LocalNotificationScheduler::SetDateFromWeb()
{
    // Built on the first call, so others can subscribe or invoke before a scheduler has awoken.
    static engine::Event<const DateTime&> event;
    return event;
}

engine::Event<const DateTime&>& LocalNotificationScheduler::ScheduleLocalNotifications()
{
    static engine::Event<const DateTime&> event;
    return event;
}

void LocalNotificationScheduler::Awake()
{
    dateSubscription_ = SetDateFromWeb().Subscribe([this](const DateTime& date) {
        dateFromWeb = date;
        dateFromWebSet = true;
    });
    scheduleSubscription_ = ScheduleLocalNotifications().Subscribe(
        [this](const DateTime& date) { UpdateScheduledLocalNotifications(date); });
    LocalNotificationService::RegisterForLocalNotifications();
    languageSubscription_ =
        LocalizationManager::instance().OnNewLanguageLoaded.Subscribe([this] { OnNewLanguageLoaded(); });
}

void LocalNotificationScheduler::UpdateScheduledLocalNotifications(const DateTime& currentDate)
{
    const LocalizationManager& text = LocalizationManager::instance();
    const std::string title = text.GetLocalizedValue(TITLE_KEY);
    struct Reminder {
        int id;
        int daysLater;
        const char* bodyKey;
    };
    constexpr std::array<Reminder, 3> reminders{{
        {DAY_ONE_ID, 1, DAY_ONE_KEY},
        {DAY_SEVEN_ID, 7, DAY_SEVEN_KEY},
        {DAY_THIRTY_ID, 30, DAY_THIRTY_KEY},
    }};
    // Wall-clock hours on the local calendar: 14:00 stays 14:00 across a daylight-saving change.
    const DateTime day = currentDate.Date().WithKind(DateTimeKind::Unspecified);
    for (const Reminder& reminder : reminders) {
        // Counted from midnight: day one gives 1 * 24 + 14 = 38 hours, which is 14:00 on the next
        // day. The 64-bit type keeps the tick product below from overflowing an int.
        const std::int64_t hours = reminder.daysLater * 24 + HOUR_TO_NOTIFY;
        const DateTime fireDate = day.AddTicks(hours * 3600 * DateTime::TicksPerSecond);
        LocalNotificationService::ScheduleNotification(fireDate, title, text.GetLocalizedValue(reminder.bodyKey),
                                                       reminder.id);
    }
}

void LocalNotificationScheduler::OnNewLanguageLoaded()
{
    // Without a web date there is no day to count from, so nothing is rescheduled.
    if (dateFromWebSet)
        ScheduleLocalNotifications().Invoke(dateFromWeb);
}
