/*
 * Keeps reminders in memory and mirrors them to a JSON file, which is rewritten whole after a
 * change. The constructor loads the file and drops what is overdue; Schedule, Cancel and CancelAll
 * edit the list, and Poll takes due entries off its front and hands them to the notification
 * command. pending_ must stay sorted by fire time, since Poll looks no further than the first
 * entry that is not yet due. A channel has to exist before a notification can be scheduled on it.
 */
#include "platform/services/DesktopNotifications.h"

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/services/TimeText.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <ostream>

namespace engine {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

constexpr const char* FILE_NAME = "notifications.json";

void SortByFireTime(std::vector<LocalNotification>& list)
{
    // Stable, so reminders with the same fire time keep the order in which they were added.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
}

} // namespace

std::optional<NotificationSchedule> DesktopNotifications::ReadSchedule(const fs::path& file)
{
    NotificationSchedule schedule;
    const auto text = FileIO::ReadFile(file);
    // A failed read ends here with an empty schedule; nullopt comes from the catch below, for text
    // that was read but makes no sense.
    if (!text)
        return schedule;
    try {
        const auto json = nlohmann::json::parse(*text);
        for (const auto& c : json.value("channels", nlohmann::json::array()))
            schedule.channels.push_back({c.at("id").get<std::string>(), c.value("title", std::string()),
                                         c.value("description", std::string())});
        // An entry must have an id and a fireTime, as at() throws without them; the other fields
        // default to empty text.
        for (const auto& n : json.value("pending", nlohmann::json::array())) {
            const auto fire = TimeText::ParseUtcIso8601(n.at("fireTime").get<std::string>());
            // Thrown as a JSON exception so that a bad date takes the same way out as a syntax
            // error: one bad entry rejects the whole file rather than giving half a schedule.
            if (!fire)
                throw nlohmann::json::other_error::create(501, "bad fireTime", nullptr);
            schedule.pending.push_back({n.at("id").get<int>(), n.value("channel", std::string()),
                                        n.value("title", std::string()), n.value("text", std::string()), *fire});
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error(std::string("[LocalNotifications] Cannot read ") + file.string() + ": " + e.what());
        return std::nullopt;
    }
    SortByFireTime(schedule.pending);
    return schedule;
}

DesktopNotifications::DesktopNotifications(const fs::path& dataDir, std::string command, Clock::time_point now)
    : file_(dataDir / FILE_NAME), command_(std::move(command))
{
    if (auto schedule = ReadSchedule(file_)) {
        channels_ = std::move(schedule->channels);
        pending_ = std::move(schedule->pending);
    }
    // Uses the same test as Poll, so a reminder due exactly now is dropped here and not shown a
    // moment later.
    const auto missed = std::erase_if(pending_, [now](const auto& n) { return n.fireTime <= now; });
    if (missed > 0) {
        Log::Info("[LocalNotifications] Dropped " + std::to_string(missed) +
                  " reminder(s) that fell due while the game was closed");
        Save();
    }
}

void DesktopNotifications::Save() const
{
    nlohmann::ordered_json json;
    json["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels_)
        json["channels"].push_back({{"id", c.id}, {"title", c.title}, {"description", c.description}});
    json["pending"] = nlohmann::ordered_json::array();
    for (const auto& n : pending_)
        json["pending"].push_back({{"id", n.id},
                                   {"channel", n.channel},
                                   {"fireTime", TimeText::UtcIso8601(n.fireTime)},
                                   {"title", n.title},
                                   {"text", n.text}});
    // The replace handler swaps invalid UTF-8 in a title or text for a replacement character,
    // where the default handler would throw. A failed write is only logged: the lists in memory
    // stay in force and the next Save tries again.
    if (!FileIO::WriteFileAtomic(file_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
        Log::Error("[LocalNotifications] Cannot write " + file_.string());
}

bool DesktopNotifications::HasChannel(const std::string& id) const
{
    return std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
}

void DesktopNotifications::CreateChannel(const NotificationChannel& channel)
{
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

void DesktopNotifications::Schedule(const LocalNotification& notification)
{
    if (!HasChannel(notification.channel)) {
        Log::Error("[LocalNotifications] No channel \"" + notification.channel + "\"; notification " +
                   std::to_string(notification.id) + " not scheduled");
        return;
    }
    // An id is pending at most once: scheduling 5 for 18:00 when 5 already waits for 09:00 leaves
    // just the 18:00 one.
    std::erase_if(pending_, [&](const auto& n) { return n.id == notification.id; });
    pending_.push_back(notification);
    SortByFireTime(pending_);
    Save();
}

void DesktopNotifications::Cancel(int id)
{
    // An unknown id changes nothing, so the file is not rewritten.
    if (std::erase_if(pending_, [id](const auto& n) { return n.id == id; }) > 0)
        Save();
}

void DesktopNotifications::CancelAll()
{
    pending_.clear();
    Save();
}

std::vector<LocalNotification> DesktopNotifications::Pending() const { return pending_; }

int DesktopNotifications::Poll(Clock::time_point now)
{
    launcher_.ReapFinished();
    int shown = 0;
    // With fire times 10, 20 and 30 and now at 20, the loop shows two, stops at 30 and returns 2.
    while (!pending_.empty() && pending_.front().fireTime <= now) {
        // A copy, because the erase below destroys the front element while its title and text are
        // still needed.
        const LocalNotification due = pending_.front();
        pending_.erase(pending_.begin());
        Log::Info("[LocalNotifications] Showing " + std::to_string(due.id) + ": " + due.title);
        // "--" ends the options: a title that starts with a dash stays a title.
        if (!command_.empty())
            launcher_.Launch({command_, "--app-name=Quor", "--", due.title, due.text});
        ++shown;
    }
    // One write covers the whole batch, and a poll that shows nothing leaves the disk alone.
    if (shown > 0)
        Save();
    return shown;
}

bool ListNotifications(const fs::path& dataDir, std::ostream& out)
{
    // Reads the file without building a DesktopNotifications, whose constructor would drop overdue
    // reminders and save. Listing therefore changes nothing, and overdue entries still appear.
    const auto schedule = DesktopNotifications::ReadSchedule(dataDir / FILE_NAME);
    if (!schedule)
        return false;
    if (schedule->pending.empty())
        out << "No notifications scheduled.\n";
    for (const auto& n : schedule->pending)
        out << TimeText::LocalMinutes(n.fireTime) << "  #" << n.id << "  [" << n.channel << "]  " << n.title << ": "
            << n.text << "\n";
    return true;
}

} // namespace engine
