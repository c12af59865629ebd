/*
 * Turns calendar fields, the system clock and ISO text into one number, the ticks since
 * 0001-01-01T00:00:00, and back again. Whole days go through the chrono calendar, while the time
 * of day is plain division and remainder on the ticks. The ticks hold the reading as written, not
 * a UTC moment, so a local value's offset travels beside them until ToUniversalTime subtracts it.
 * FromTicks is the range gate for arithmetic, clock readings and parsed text; out-of-range values
 * throw std::out_of_range, malformed text std::invalid_argument.
 */
#include "save/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the epoch of the system clock.
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719'162;
constexpr std::int64_t UNIX_EPOCH_TICKS = DAYS_TO_UNIX_EPOCH * DateTime::TicksPerDay;

// Counts whole days since 0001-01-01, which is day 0; 1970-01-01 gives 719162.
std::int64_t DayNumber(int year, int month, int day)
{
    year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day))};
    // The year needs its own test because chrono takes years such as 0 and 10000 as valid; ok()
    // catches days like 30 February.
    if (year < 1 || year > 9999 || !ymd.ok())
        throw std::out_of_range("date outside the calendar");
    return sys_days(ymd).time_since_epoch().count() + DAYS_TO_UNIX_EPOCH;
}

// The inverse of DayNumber. Division drops the time of day, and since stored ticks are not
// negative it rounds down to the day's start.
year_month_day CivilDate(std::int64_t ticks)
{
    return year_month_day(sys_days(days(ticks / DateTime::TicksPerDay - DAYS_TO_UNIX_EPOCH)));
}

// Offset in force at that moment, daylight saving included, in minutes east of UTC: 7200 seconds
// give 120, -18000 give -300.
int LocalOffsetMinutesAt(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

// Counts from year 1, not from 1970: the epoch's ticks are added after the cast has cut the
// reading to 100 ns steps.
std::int64_t UnixNowTicks()
{
    auto sinceEpoch = system_clock::now().time_since_epoch();
    return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count() + UNIX_EPOCH_TICKS;
}

// A small cursor over the text so that each part of the form is read and checked in one place.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Accept(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(char c, const char* what)
    {
        if (!Accept(c))
            Fail(std::string("expected ") + what);
    }
    // Takes exactly count digits, leading zeros included, so "04" gives 4 and "4-" fails. Signs
    // are not accepted, so the result is never negative.
    int Digits(int count, const char* what)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9')
                Fail(std::string("expected ") + std::to_string(count) + " digits of the " + what);
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    // Up to seven digits count; further ones are below a tick and dropped.
    std::int64_t FractionTicks()
    {
        std::int64_t ticks = 0;
        int used = 0;
        std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (used < 7) {
                ticks = ticks * 10 + (text_[pos_] - '0');
                ++used;
            }
            ++pos_;
        }
        if (pos_ == start)
            Fail("expected digits after the decimal point");
        // Scales a short fraction to ticks: after ".5" the value is 5 and six more zeros make it
        // 5000000.
        for (; used < 7; ++used)
            ticks *= 10;
        return ticks;
    }
    [[noreturn]] void Fail(const std::string& why) const
    {
        throw std::invalid_argument("'" + std::string(text_) + "' is not a date-time: " + why);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Tests the upper bound alone, as Digits cannot return a negative number.
void CheckRange(const IsoReader& in, int value, int max, const char* what)
{
    if (value > max)
        in.Fail(std::string(what) + " out of range");
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind, int offsetMinutes)
    : kind_(kind), offsetMinutes_(offsetMinutes)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("time of day out of range");
    ticks_ = DayNumber(year, month, day) * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind, int offsetMinutes)
{
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("ticks outside the calendar");
    DateTime t;
    t.ticks_ = ticks;
    t.kind_ = kind;
    t.offsetMinutes_ = offsetMinutes;
    return t;
}

DateTime DateTime::UtcNow() { return FromTicks(UnixNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now()
{
    // Ticks hold the wall-clock reading, so the offset is added to the UTC count: 120 minutes add
    // 72000000000 ticks.
    int offset = LocalOffsetMinutesAt(std::time(nullptr));
    return FromTicks(UnixNowTicks() + offset * 60 * TicksPerSecond, DateTimeKind::Local, offset);
}

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
// A day is a whole number of hours, so the remainder by an hour needs no stripping of days first.
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }

DateTime DateTime::Date() const { return FromTicks(ticks_ - ticks_ % TicksPerDay, kind_, offsetMinutes_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    // Compares a forward step with the room left up to MaxTicks instead of adding first, so a huge
    // step throws rather than overflowing.
    if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks_ < -ticks))
        throw std::out_of_range("date-time arithmetic leaves the calendar");
    return FromTicks(ticks_ + ticks, kind_, offsetMinutes_);
}

DateTime DateTime::ToUniversalTime() const
{
    switch (kind_) {
    case DateTimeKind::Utc: return *this;
    case DateTimeKind::Local:
        // 05:04:05 with offset 120 becomes 03:04:05 in UTC. AddTicks throws if that crosses either
        // end of the calendar.
        return AddTicks(-static_cast<std::int64_t>(offsetMinutes_) * 60 * TicksPerSecond).WithKind(DateTimeKind::Utc);
    case DateTimeKind::Unspecified: break;
    }
    // No offset is stored for this kind, so the reading is taken as UTC seconds to look up the
    // machine's offset.
    std::time_t approx = static_cast<std::time_t>((ticks_ - UNIX_EPOCH_TICKS) / TicksPerSecond);
    int offset = LocalOffsetMinutesAt(approx);
    return AddTicks(-static_cast<std::int64_t>(offset) * 60 * TicksPerSecond).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::WithKind(DateTimeKind kind, int offsetMinutes) const
{
    return FromTicks(ticks_, kind, offsetMinutes);
}

std::string DateTime::ToIsoString() const
{
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                          Minute(), Second());
    std::string text(buffer, static_cast<std::size_t>(n));
    if (std::int64_t fraction = FractionTicks(); fraction != 0) {
        char digits[24];
        // Zero padding keeps each digit's place: 500 ticks print as 0000500 and are trimmed to
        // 00005. The trimming loop stops because the fraction is not zero.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view kept(digits, 7);
        while (kept.back() == '0')
            kept.remove_suffix(1);
        text += '.';
        text += kept;
    }
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The sign is taken from the whole offset, since -30 / 60 is 0 and would lose it; -30
        // gives -00:30.
        int offset = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
        n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', offset / 60,
                          offset % 60);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

DateTime DateTime::ParseIso(std::string_view text)
{
    IsoReader in(text);
    int year = in.Digits(4, "year");
    in.Expect('-', "'-' after the year");
    int month = in.Digits(2, "month");
    in.Expect('-', "'-' after the month");
    int day = in.Digits(2, "day");
    // Checked before DayNumber so that a bad date reports the text through invalid_argument
    // instead of DayNumber's out_of_range.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        !year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day)))
             .ok())
        in.Fail("no such calendar day");
    std::int64_t ticks = DayNumber(year, month, day) * TicksPerDay;
    if (in.AtEnd())
        return FromTicks(ticks);

    in.Expect('T', "'T' before the time");
    int hour = in.Digits(2, "hour");
    in.Expect(':', "':' after the hour");
    int minute = in.Digits(2, "minute");
    in.Expect(':', "':' after the minute");
    int second = in.Digits(2, "second");
    CheckRange(in, hour, 23, "hour");
    CheckRange(in, minute, 59, "minute");
    CheckRange(in, second, 59, "second");
    ticks += ((hour * 60 + minute) * 60 + second) * TicksPerSecond;
    if (in.Accept('.'))
        ticks += in.FractionTicks();

    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (in.Accept('Z')) {
        kind = DateTimeKind::Utc;
    } else if (bool plus = in.Accept('+'); plus || in.Accept('-')) {
        int hours = in.Digits(2, "offset hours");
        in.Expect(':', "':' in the offset");
        int minutes = in.Digits(2, "offset minutes");
        CheckRange(in, hours, 14, "offset");
        CheckRange(in, minutes, 59, "offset minutes");
        kind = DateTimeKind::Local;
        // The ticks stay as read and the offset is stored beside them, so -05:30 gives -330 and
        // ToIsoString can write the same offset back.
        offset = (plus ? 1 : -1) * (hours * 60 + minutes);
    }
    if (!in.AtEnd())
        in.Fail("unexpected text after the date-time");
    return FromTicks(ticks, kind, offset);
}
