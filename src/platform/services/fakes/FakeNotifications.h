/*
 * Holds notification channels and a pending list sorted by fire time, which tests can inspect
 * directly. Nothing is ever fired: an entry stays until it is replaced or cancelled.
 */
#pragma once

#include "platform/services/LocalNotifications.h"

#include <algorithm>

namespace engine {

// Keeps channels and the schedule in memory, with the same replace-by-id rule as the device.
class FakeNotifications : public LocalNotifications {
public:
    void CreateChannel(const NotificationChannel& channel) override
    {
        std::erase_if(channels, [&](const auto& c) { return c.id == channel.id; });
        channels.push_back(channel);
    }
    void Schedule(const LocalNotification& notification) override
    {
        ++scheduleCalls;
        std::erase_if(pending, [&](const auto& n) { return n.id == notification.id; });
        pending.push_back(notification);
        // The sort is stable, so entries with equal fire times keep their scheduling order. With
        // ids 1 and 2 at the same time, scheduling 1 again for that time gives 2, 1.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    }
    void Cancel(int id) override
    {
        std::erase_if(pending, [id](const auto& n) { return n.id == id; });
    }
    void CancelAll() override { pending.clear(); }
    std::vector<LocalNotification> Pending() const override { return pending; }

    // The pointer refers into the pending list, so use it before the next Schedule or cancel; it
    // is null for an unknown id.
    const LocalNotification* Find(int id) const
    {
        auto it = std::find_if(pending.begin(), pending.end(), [id](const auto& n) { return n.id == id; });
        return it == pending.end() ? nullptr : &*it;
    }

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    int scheduleCalls = 0;
};

} // namespace engine
