#pragma once

#include "platform/Log.h"
#include "platform/services/LocalNotifications.h"

namespace engine {

// A page cannot remind a player who has closed it: nothing is kept, nothing is pending.
class UnavailableNotifications : public LocalNotifications {
public:
    void CreateChannel(const NotificationChannel&) override {}
    void Schedule(const LocalNotification& notification) override
    {
        Log::Info("[LocalNotifications] not available in the browser: " + notification.title);
    }
    void Cancel(int) override {}
    void CancelAll() override {}
    std::vector<LocalNotification> Pending() const override { return {}; }
};

} // namespace engine
