#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string title;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime{};
};

// Reminders the device shows at a given time, even when the game is not in front.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void CreateChannel(const NotificationChannel& channel) = 0;
    // A notification with the id of a pending one replaces it. The channel must exist.
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // Pending notifications, soonest first.
    virtual std::vector<LocalNotification> Pending() const = 0;
};

} // namespace engine
