/*
 * Hands notifications to the platform's service as absolute moments on the system clock. The short
 * overloads fill in the current service and the present time, then call the overloads that do the
 * work. ScheduleNotification converts its date with ToTimePoint before comparing it with the
 * clock.
 */
#include "services/LocalNotificationService.h"

#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"

using namespace engine;

void LocalNotificationService::RegisterForLocalNotifications()
{
    RegisterForLocalNotifications(Services::Current().Notifications());
}

void LocalNotificationService::RegisterForLocalNotifications(LocalNotifications& notifications)
{
    // The id must be the one ScheduleNotification puts in its requests.
    notifications.CreateChannel({ANDROID_CHANNEL, "default", "default android channel"});
}

void LocalNotificationService::ScheduleNotification(const DateTime& fireDate, const std::string& titleText,
                                                    const std::string& bodyText, int notificationID)
{
    ScheduleNotification(Services::Current().Notifications(), fireDate, titleText, bodyText, notificationID,
                         std::chrono::system_clock::now());
}

void LocalNotificationService::ScheduleNotification(LocalNotifications& notifications, const DateTime& fireDate,
                                                    const std::string& titleText, const std::string& bodyText,
                                                    int notificationID, std::chrono::system_clock::time_point now)
{
    const auto fireTime = ToTimePoint(fireDate);
    // A time exactly equal to now is still scheduled.
    if (fireTime < now)
        return;
    notifications.Schedule({notificationID, ANDROID_CHANNEL, titleText, bodyText, fireTime});
}

std::chrono::system_clock::time_point LocalNotificationService::ToTimePoint(const DateTime& dateTime)
{
    static const std::int64_t unixEpochTicks = DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();
    const DateTime utc = dateTime.ToUniversalTime();
    // Both values are in UTC, so the difference is the time since 1970; it is negative for earlier
    // dates.
    const std::int64_t ticksSinceEpoch = utc.Ticks() - unixEpochTicks;
    // Ten ticks make a microsecond: 15,000,000 ticks become 1,500,000 microseconds, or 1.5
    // seconds. The cast is needed because the clock's own unit differs between platforms.
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::microseconds(ticksSinceEpoch / 10)));
}
