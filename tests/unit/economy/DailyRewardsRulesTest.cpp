/*
 * Checks the daily login reward rules from the clock to the payout: how a streak follows from two
 * dates, how a time service's text becomes minutes and then a local date, and how reward rows in
 * JSON become one reward per day. The inputs are fixed values, apart from the last reward test,
 * which reads the authored file from the assets folder. The placeholder formatter for text is
 * checked at the end. The tests share no state and can run in any order.
 */
#include "economy/DailyLoginRewardsChecker.h"
#include "economy/DailyRewardSet.h"
#include "economy/TimeServiceAnswer.h"
#include "services/TextFormat.h"
#include "support/TimeZone.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using testing_support::EpochMinutesUtc;

TEST(LoginStreak, GrowsOnTheNextDayStaysOnTheSameDayAndRestartsAfterAGap)
{
    const DateTime march3(2027, 3, 3);
    struct Case {
        DateTime current;
        DateTime last;
        int streak;
        int expected;
    } cases[] = {
        {march3, march3, 5, 5},               // opened twice on one day
        {march3.AddDays(1), march3, 5, 6},    // the next calendar day
        {march3.AddDays(2), march3, 5, 1},    // a day missed
        {march3.AddDays(1), march3, 21, 22},  // the start-up check brings 22 back to 1
        {march3, DateTime::MinValue(), 1, 1}, // the first login ever
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyLoginRewardsChecker::SetConsecutiveLoginDays(c.current, c.last, c.streak), c.expected)
            << c.current.ToIsoString() << " after " << c.last.ToIsoString();
}

TEST(TimeServiceAnswer, OnlyAFewDecimalDigitsOfAPlausibleTimeAreTaken)
{
    // This is 30068610, so a plausible answer has eight digits.
    const std::int32_t now = EpochMinutesUtc(2027, 3, 3, 23, 30);
    EXPECT_EQ(TimeServiceAnswer::ParseEpochMinutes(std::to_string(now)), now);
    // One line end, LF or CRLF, may follow the digits; the list below shows that a second one is
    // refused.
    EXPECT_EQ(TimeServiceAnswer::ParseEpochMinutes(std::to_string(now) + "\n"), now);
    EXPECT_EQ(TimeServiceAnswer::ParseEpochMinutes(std::to_string(now) + "\r\n"), now);
    // Several of these spell 29000000 in a form a lenient number parser would take: signed, padded
    // with spaces, in hexadecimal or in Arabic-Indic digits. Others are plain digits but far too
    // small or too large to be a current time.
    for (const char* hostile : {"", "\n", "-29000000", "+29000000", " 29000000", "29000000 ", "29e6", "0x1BA8140",
                                "29000000\n\n", "2900000000000", "1", "0", "99999999999", "<html>", "٢٩٠٠٠٠٠٠"}) {
        std::string why;
        EXPECT_FALSE(TimeServiceAnswer::ParseEpochMinutes(hostile, &why)) << hostile;
        EXPECT_FALSE(why.empty()) << hostile;
    }
    // About a million digits must be refused too, not wrapped round to some number that fits.
    EXPECT_FALSE(TimeServiceAnswer::ParseEpochMinutes(std::string(1 << 20, '7')));
}

TEST(TimeServiceAnswer, TheAddressMustBeHttpsOrThisMachine)
{
    // The scheme is matched without regard to case, and plain http passes for the loopback names,
    // with or without a port.
    for (const char* trusted :
         {"https://services.quor.example/time/minutes-since-unix-epoch.php", "HTTPS://time.example/",
          "http://127.0.0.1:8080/time", "http://localhost/t", "http://[::1]:9000/"})
        EXPECT_TRUE(TimeServiceAnswer::IsTrustedAddress(trusted)) << trusted;
    for (const char* untrusted :
         {"http://services.quor.example/time", "http://127.0.0.1.evil.example/", "http://localhost.evil.example/",
          "http://evil.example@127.0.0.1/", "http://127.0.0.1@evil.example/", "ftp://127.0.0.1/", "file:///etc/passwd",
          "https://", "", "127.0.0.1"})
        EXPECT_FALSE(TimeServiceAnswer::IsTrustedAddress(untrusted)) << untrusted;
}

TEST(TimeServiceAnswer, TheWebMinutesAreReadOnTheDevicesCalendar)
{
    const std::int32_t lateEvening = EpochMinutesUtc(2027, 3, 3, 23, 30); // UTC
    {
        testing_support::InTimeZone utc("UTC");
        EXPECT_EQ(DailyLoginRewardsChecker::GetDateFromEpochMinutes(lateEvening).ToIsoString(), "2027-03-03T00:00:00");
    }
    {
        // POSIX zone strings count westwards, so CET-1 means one hour ahead of UTC; 23:30 becomes
        // 00:30 and the date moves on to 4 March.
        testing_support::InTimeZone paris("CET-1");
        EXPECT_EQ(TimeServiceAnswer::LocalTimeFromEpochMinutes(lateEvening).ToIsoString(), "2027-03-04T00:30:00+01:00");
        EXPECT_EQ(DailyLoginRewardsChecker::GetDateFromEpochMinutes(lateEvening).ToIsoString(), "2027-03-04T00:00:00");
    }
}

TEST(DailyRewardSet, AChestRowWinsTheDayAndADayWithoutRowsIsReported)
{
    const auto set = DailyRewardSet::FromJson(nlohmann::json::parse(R"({"dailyRewards": [
        {"DayNumber": 1, "CoinsRewarded": 25},
        {"DayNumber": 2, "CoinsRewarded": 30},
        {"DayNumber": 2, "CoinsRewarded": 0, "AwardChest": true, "ChestTier": 1},
        {"DayNumber": 3, "CoinsRewarded": 40},
        {"DayNumber": 3, "CoinsRewarded": 99}
    ]})"));
    EXPECT_EQ(set.GetRewardsForDay(1).coins, 25);
    EXPECT_FALSE(set.GetRewardsForDay(1).chest);
    EXPECT_EQ(set.GetRewardsForDay(2).coins, 0);
    EXPECT_EQ(set.GetRewardsForDay(2).chest, ChestType::SILVER);
    // Between two coin rows for one day the first wins: 40 stays and 99 is dropped.
    EXPECT_EQ(set.GetRewardsForDay(3).coins, 40);
    EXPECT_TRUE(set.GetRewardsForDay(4).Empty());
    // Days 1 to 3 have rows, which leaves 18 of the 21.
    EXPECT_EQ(set.DaysWithoutReward().size(), 18u);
}

TEST(DailyRewardSet, MalformedRowsAreRefusedByName)
{
    for (const char* bad : {R"({"dailyRewards": {}})", R"({"dailyRewards": [{"DayNumber": 22, "CoinsRewarded": 5}]})",
                            R"({"dailyRewards": [{"DayNumber": 1, "CoinsRewarded": -5}]})",
                            R"({"dailyRewards": [{"DayNumber": 1, "AwardChest": true, "ChestTier": 3}]})",
                            R"({"dailyRewards": [{"DayNumber": "one"}]})", R"([])"}) {
        try {
            // Each text is valid JSON, so the refusal has to come from FromJson. It must be a
            // std::runtime_error: the JSON library's own exceptions do not derive from that and
            // would escape the catch below.
            DailyRewardSet::FromJson(nlohmann::json::parse(bad));
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()), "") << bad;
        }
    }
}

TEST(DailyRewardSet, TheAuthoredLadderPaysEveryOneOfTheTwentyOneDays)
{
    // Without the variable the path is relative, so the test then depends on the working
    // directory.
    const std::string root = std::getenv("QUOR_ASSETS") ? std::getenv("QUOR_ASSETS") : "assets";
    std::ifstream file(root + "/DailyRewards/DailyRewardSet.json");
    ASSERT_TRUE(file);
    const auto set = DailyRewardSet::FromJson(nlohmann::json::parse(file));
    EXPECT_TRUE(set.DaysWithoutReward().empty());
    EXPECT_EQ(set.GetRewardsForDay(21).chest, ChestType::GOLD);
}

TEST(TextFormat, FillsNumberedPlaceholdersAndLeavesTheRest)
{
    EXPECT_EQ(FormatText("{0} / {1}", {"3", "10"}), "3 / 10");
    EXPECT_EQ(FormatText("Day {0}", 7), "Day 7");
    EXPECT_EQ(FormatText("{1}{0}{1}", {"a", "b"}), "bab");
    // An index past the arguments, a name, empty braces and an unclosed brace are all copied
    // through unchanged.
    EXPECT_EQ(FormatText("{2} {x} {} {0", {"a"}), "{2} {x} {} {0");
}
