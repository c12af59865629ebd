#pragma once

#include "save/DateTime.h"

#include <chrono>
#include <string>

namespace engine {
class LocalNotifications;
}

// The game's way to the device's reminder service: one channel, and reminders at a local wall-clock
// time that replace any pending one with the same id.
class LocalNotificationService {
public:
    static constexpr const char* ANDROID_CHANNEL = "default_android_channel";

    static void RegisterForLocalNotifications();
    // Drops a reminder whose time has already passed on the device.
    static void ScheduleNotification(const DateTime& fireDate, const std::string& titleText,
                                     const std::string& bodyText, int notificationID);

    // The same against a given service and clock, for tests and the two above.
    static void RegisterForLocalNotifications(engine::LocalNotifications& notifications);
    static void ScheduleNotification(engine::LocalNotifications& notifications, const DateTime& fireDate,
                                     const std::string& titleText, const std::string& bodyText, int notificationID,
                                     std::chrono::system_clock::time_point now);

    // The moment a date-time stands for: local and UTC values by their kind, unspecified ones as
    // the device's local wall clock (with its daylight-saving rules on that day).
    static std::chrono::system_clock::time_point ToTimePoint(const DateTime& dateTime);
};
