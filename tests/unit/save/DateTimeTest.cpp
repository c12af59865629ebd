/*
 * Checks the ISO text form, the kinds and the limits of DateTime. ParseIso takes the kind from the
 * suffix: Z is Utc, an offset is Local and is kept, and no suffix is Unspecified; ToIsoString
 * writes the suffix back. Bad text throws invalid_argument, whereas an impossible date given as
 * numbers, or a step below the minimum, throws out_of_range.
 */
#include "save/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, MinimumIsYearOneUnspecified)
{
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, TheStoredFormRoundTrips)
{
    // These texts are already in the written form, with at most seven fraction digits and no
    // trailing zeros, so each must come back unchanged.
    for (const char* text :
         {"0001-01-01T00:00:00", "2018-04-12T03:04:05.5Z", "2018-04-12T00:00:00", "2018-04-12T05:04:05+02:00",
          "2018-04-12T05:04:05.0000001-09:30", "2000-02-29T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999"}) {
        EXPECT_EQ(DateTime::ParseIso(text).ToIsoString(), text);
    }
}

TEST(DateTime, KindComesFromTheSuffix)
{
    EXPECT_EQ(DateTime::ParseIso("2018-04-12T03:04:05Z").Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::ParseIso("2018-04-12T03:04:05").Kind(), DateTimeKind::Unspecified);
    auto local = DateTime::ParseIso("2018-04-12T03:04:05-05:00");
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.OffsetMinutes(), -300);
    // The offset is subtracted: 03:04:05 minus -300 minutes is 08:04:05 in UTC.
    EXPECT_EQ(local.ToUniversalTime().ToIsoString(), "2018-04-12T08:04:05Z");
}

TEST(DateTime, ReadsLooserForms)
{
    EXPECT_EQ(DateTime::ParseIso("2018-04-12").ToIsoString(), "2018-04-12T00:00:00");
    // Digits after the seventh are smaller than a tick and are lost, which leaves .5 here.
    EXPECT_EQ(DateTime::ParseIso("2018-04-12T03:04:05.50000000099Z").ToIsoString(), "2018-04-12T03:04:05.5Z");
    EXPECT_EQ(DateTime::ParseIso("2018-04-12T03:04:05.000Z").ToIsoString(), "2018-04-12T03:04:05Z");
}

TEST(DateTime, RejectsWhatIsNotADateTime)
{
    // 2018 is no leap year, so February 29 fails. An offset of +15:00 is too large, and a time
    // needs its seconds although a date may stand alone.
    for (const char* text :
         {"", "2018", "2018-13-01T00:00:00", "2018-02-29T00:00:00", "0000-01-01T00:00:00", "2018-04-12T24:00:00",
          "2018-04-12T03:60:00", "2018-04-12 03:04:05", "2018-04-12T03:04", "2018-04-12T03:04:05.",
          "2018-04-12T03:04:05+2:00", "2018-04-12T03:04:05Zjunk", "2018-04-12T03:04:05+15:00", "yesterday"}) {
        EXPECT_THROW(DateTime::ParseIso(text), std::invalid_argument) << text;
    }
}

TEST(DateTime, FieldsAndArithmetic)
{
    DateTime t(2018, 4, 12, 3, 4, 5, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2018);
    EXPECT_EQ(t.Month(), 4);
    EXPECT_EQ(t.Day(), 12);
    EXPECT_EQ(t.Hour(), 3);
    EXPECT_EQ(t.Minute(), 4);
    EXPECT_EQ(t.Second(), 5);
    EXPECT_EQ(t.Date().ToIsoString(), "2018-04-12T00:00:00Z");
    // April has 30 days, so 12 + 19 = 31 runs over to May 1.
    EXPECT_EQ(t.AddDays(19).ToIsoString(), "2018-05-01T03:04:05Z");
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2018, 2, 29), std::out_of_range);
    EXPECT_LT(DateTime(2018, 1, 1), DateTime::UtcNow());
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

} // namespace
