/*
 * Schedules two reminders through the desktop notification service and checks how the program
 * lists them with --notifications, the data folder being all that the two share. The same folder
 * is listed once before anything is scheduled, to pin the answer for an empty schedule.
 */
#include "platform/services/DesktopNotifications.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono_literals;
using testing_support::QuorBinary;
using testing_support::RunProgram;
using testing_support::TempDir;

TEST(ProgramNotifications, ListsTheScheduleOfTheDataFolder)
{
    TempDir dir;
    auto empty = RunProgram(QuorBinary(), {"--notifications", "--data-dir", dir.Path().string()});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "No notifications scheduled.\n");

    {
        // The block ends the service's life before the program reads the folder.
        DesktopNotifications notifications(dir.Path());
        notifications.CreateChannel({"default_android_channel", "default", "default android channel"});
        const auto soon = std::chrono::system_clock::now() + 38h;
        // The later reminder is added first, 38 + 144 = 182 hours from now against 38 for the
        // other, so a listing in order of adding would fail the check below.
        notifications.Schedule({7, "default_android_channel", "Quor", "A week already?", soon + 144h});
        notifications.Schedule({1, "default_android_channel", "Quor", "Your ninja misses you", soon});
    }
    auto listed = RunProgram(QuorBinary(), {"--notifications", "--data-dir", dir.Path().string()});
    EXPECT_EQ(listed.exitCode, 0);
    const auto first = listed.out.find("#1  [default_android_channel]  Quor: Your ninja misses you");
    const auto second = listed.out.find("#7  [default_android_channel]  Quor: A week already?");
    EXPECT_NE(first, std::string::npos) << listed.out;
    EXPECT_LT(first, second);
    EXPECT_TRUE(listed.err.empty()) << listed.err;
}
