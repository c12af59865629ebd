#pragma once

#include "platform/services/LocalNotifications.h"
#include "platform/services/ProcessLauncher.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace engine {

struct NotificationSchedule {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending; // soonest first
};

// The desktop keeps the schedule in notifications.json in the data folder, so it survives the
// game's exit like a phone's would. While the game runs, Poll() shows what has fallen due through
// the desktop's notification command ("notify-send" unless told otherwise), title and text as
// separate arguments, never through a shell. Reminders that fell due while the game was closed
// are dropped at start-up: the player is back, and a "come back" message would be stale.
// Without a command (headless runs) a due notification is only logged.
// `quor --notifications` lists the schedule (ListNotifications).
class DesktopNotifications : public LocalNotifications {
public:
    explicit DesktopNotifications(const std::filesystem::path& dataDir, std::string command = "notify-send",
                                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    void CreateChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override;
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    // Frame thread, about once a second: shows and removes the notifications that are due.
    // Returns how many were shown.
    int Poll(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Waits for the notification commands started so far (tests).
    int WaitForCommands() { return launcher_.WaitAll(); }

    const std::filesystem::path& File() const { return file_; }

    // Reads a schedule file; a missing file is an empty schedule, an unreadable one is nullopt.
    static std::optional<NotificationSchedule> ReadSchedule(const std::filesystem::path& file);

private:
    void Save() const;
    bool HasChannel(const std::string& id) const;

    std::filesystem::path file_;
    std::string command_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_; // soonest first
    ProcessLauncher launcher_;
};

// Writes the pending notifications of the data folder's schedule, one a line, soonest first.
// Returns false when the schedule cannot be read.
bool ListNotifications(const std::filesystem::path& dataDir, std::ostream& out);

} // namespace engine
