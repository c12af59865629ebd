/*
 * Tests local notifications on the desktop: a schedule saved in a folder, shown by running an
 * external command once due, and listed as text by a separate function that reads the same folder.
 * The current time is passed to the constructor and to Poll, so due times are reached by passing a
 * later time and never by waiting. A channel has to be created before anything can be scheduled on
 * it.
 */
#include "platform/FileIO.h"
#include "platform/services/DesktopNotifications.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

const NotificationChannel CHANNEL{"default_android_channel", "default", "default android channel"};
// A fixed time, half an hour before midnight UTC, from which every due time in these tests is
// counted.
const auto NOW = std::chrono::sys_days(std::chrono::year(2026) / 3 / 3) + 23h + 30min;

// Uses the id of CHANNEL, so scheduling the result is refused until that channel has been created.
LocalNotification Reminder(int id, std::chrono::system_clock::time_point when, std::string text = "We miss you")
{
    return {id, CHANNEL.id, "Quor", std::move(text), when};
}

std::vector<int> PendingIds(const LocalNotifications& notifications)
{
    std::vector<int> ids;
    for (const auto& n : notifications.Pending())
        ids.push_back(n.id);
    return ids;
}

} // namespace

TEST(DesktopNotifications, KeepsTheScheduleInTheDataFolder)
{
    TempDir dir;
    {
        DesktopNotifications notifications(dir.Path(), "notify-send", NOW);
        notifications.CreateChannel(CHANNEL);
        // Added in the order 30, 1, 7, while the list and the text listing below must both put 1
        // ahead of 30.
        notifications.Schedule(Reminder(30, NOW + 734h));
        notifications.Schedule(Reminder(1, NOW + 38h, "first text"));
        notifications.Schedule(Reminder(7, NOW + 182h));
        notifications.Schedule(Reminder(1, NOW + 39h, "replaced text")); // same id replaces
        notifications.Cancel(7);
    }
    // Opened at the same NOW, so nothing has fallen due and any missing entry was lost in saving.
    DesktopNotifications reopened(dir.Path(), "notify-send", NOW);
    EXPECT_EQ(PendingIds(reopened), (std::vector<int>{1, 30}));
    EXPECT_EQ(reopened.Pending()[0].text, "replaced text");
    EXPECT_EQ(reopened.Pending()[0].fireTime, NOW + 39h);
    ASSERT_EQ(reopened.Channels().size(), 1u);
    EXPECT_EQ(reopened.Channels()[0].description, "default android channel");

    std::ostringstream listing;
    ASSERT_TRUE(ListNotifications(dir.Path(), listing));
    const std::string text = listing.str();
    EXPECT_NE(text.find("#1  [default_android_channel]  Quor: replaced text"), std::string::npos) << text;
    EXPECT_LT(text.find("#1 "), text.find("#30 "));
}

TEST(DesktopNotifications, RefusesAnUnknownChannel)
{
    TempDir dir;
    DesktopNotifications notifications(dir.Path(), "notify-send", NOW);
    LogCapture log;
    // No channel was created, so the notification is dropped with a log message instead of an
    // exception.
    notifications.Schedule(Reminder(1, NOW + 1h));
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(log.AnyContaining("No channel \"default_android_channel\""));
}

TEST(DesktopNotifications, ShowsDueNotificationsThroughTheCommandWithoutAShell)
{
    TempDir dir;
    const auto script = dir / "notify";
    // The script stands in for the notification command. It appends the number of its arguments
    // and then each argument on its own line, which shows exactly where one ends and the next
    // begins.
    FileIO::WriteFileAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + (dir / "shown").string() + "'\n");
    // The script is started as a program, so it needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    DesktopNotifications notifications(dir.Path(), script.string(), NOW);
    notifications.CreateChannel(CHANNEL);
    // A shell would act on the ";" and the "$(...)". The leading "-" would make the title look
    // like an option, which the "--" expected below prevents.
    notifications.Schedule({1, CHANNEL.id, "-Quor; rm x", "$(touch y) ok", NOW + 1h});
    notifications.Schedule(Reminder(7, NOW + 2h));

    // Poll returns how many it showed. Half an hour early gives none, and the exact due time
    // already counts as due.
    EXPECT_EQ(notifications.Poll(NOW + 30min), 0);
    EXPECT_EQ(notifications.Poll(NOW + 1h), 1);
    // Poll only starts the command, so the test has to wait for it before it reads the file it
    // writes.
    EXPECT_EQ(notifications.WaitForCommands(), 0);
    EXPECT_EQ(FileIO::ReadFile(dir / "shown"), "4\n--app-name=Quor\n--\n-Quor; rm x\n$(touch y) ok\n");
    EXPECT_EQ(PendingIds(notifications), (std::vector<int>{7}));
    // A fresh instance sees only 7 as well, so the removal of the shown notification was saved to
    // disk.
    EXPECT_EQ(PendingIds(DesktopNotifications(dir.Path(), "notify-send", NOW)), (std::vector<int>{7}));
}

TEST(DesktopNotifications, DropsRemindersThatFellDueWhileTheGameWasClosed)
{
    TempDir dir;
    {
        DesktopNotifications notifications(dir.Path(), "notify-send", NOW);
        notifications.CreateChannel(CHANNEL);
        notifications.Schedule(Reminder(1, NOW + 38h));
        notifications.Schedule(Reminder(7, NOW + 182h));
    }
    // 100 hours later, the reminder at 38 hours has passed and is dropped on loading, while the
    // one at 182 hours stays.
    DesktopNotifications later(dir.Path(), "notify-send", NOW + 100h);
    EXPECT_EQ(PendingIds(later), (std::vector<int>{7}));
    std::ostringstream listing;
    // The listing is made from the folder, so the dropped reminder must be gone from the saved
    // file too, not just from memory.
    ListNotifications(dir.Path(), listing);
    EXPECT_EQ(listing.str().find("#1 "), std::string::npos);
}

TEST(ListNotifications, SaysSoWhenNothingIsScheduledAndFailsOnABrokenFile)
{
    TempDir dir;
    std::ostringstream empty;
    // A folder with no schedule file is an empty schedule, not a failure.
    EXPECT_TRUE(ListNotifications(dir.Path(), empty));
    EXPECT_EQ(empty.str(), "No notifications scheduled.\n");

    // This is valid JSON, but the entry has nothing besides its id, so it is the content that gets
    // refused and not the syntax.
    FileIO::WriteFileAtomic(dir / "notifications.json", "{\"pending\": [{\"id\": 1}]}");
    std::ostringstream broken;
    LogCapture log;
    EXPECT_FALSE(ListNotifications(dir.Path(), broken));
}

TEST(ListNotifications, RefusesAFileWithADateTheClockCannotHold)
{
    struct Case {
        const char* fireTime;
        bool readable;
    };
    // A system clock that counts nanoseconds in 64 bits, as in libstdc++, reaches from about 1677
    // to 2262. The year 2200 fits; the other three would overflow and turn into a wrong date, so
    // the file has to be refused.
    for (const auto& [fireTime, readable] :
         {Case{"2200-01-01T00:00:00Z", true}, Case{"9999-12-31T23:59:59Z", false}, Case{"0001-01-01T00:00:00Z", false},
          Case{"1500-06-01T00:00:00Z", false}}) {
        TempDir dir;
        FileIO::WriteFileAtomic(dir / "notifications.json",
                                std::string(R"({"pending": [{"id": 1, "channel": "default_android_channel", )") +
                                    R"("fireTime": ")" + fireTime + R"(", "title": "Quor", "text": "x"}]})");
        std::ostringstream listing;
        LogCapture log;
        EXPECT_EQ(ListNotifications(dir.Path(), listing), readable) << fireTime;
    }
}
