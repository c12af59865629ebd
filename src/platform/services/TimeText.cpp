/*
 * Converts between clock times and the text kept in the services' files. Both writers share Format
 * and differ in pattern and time zone. The parser takes the UTC form alone and returns nullopt for
 * text it cannot match or a date the clock cannot hold.
 */
#include "platform/services/TimeText.h"

#include <cstdio>
#include <ctime>

namespace engine::TimeText {

namespace {

std::string Format(std::chrono::system_clock::time_point time, const char* format, bool utc)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    // With a four-digit year the longer pattern gives 20 characters and a terminator, so 32 is
    // enough.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}

// The clock counts nanoseconds in 64 bits, a few centuries either side of 1970: a date outside
// that, read from a damaged or edited file, would overflow it.
bool FitsTheClock(std::chrono::year_month_day date)
{
    using namespace std::chrono;
    // In nanoseconds the cast gives 106751 whole days, so furthest is 106750. The spare day leaves
    // room for the time of day that the parser adds to the date.
    constexpr auto furthest = duration_cast<days>(system_clock::duration::max()) - days(1);
    const auto sinceEpoch = sys_days(date).time_since_epoch();
    return sinceEpoch < furthest && sinceEpoch > -furthest;
}

} // namespace

std::string UtcIso8601(std::chrono::system_clock::time_point time) { return Format(time, "%Y-%m-%dT%H:%M:%SZ", true); }

std::string LocalMinutes(std::chrono::system_clock::time_point time) { return Format(time, "%Y-%m-%d %H:%M", false); }

std::optional<std::chrono::system_clock::time_point> ParseUtcIso8601(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    // Seven conversions mean that all six numbers and the zone letter were found.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &zone) !=
            7 ||
        zone != 'Z')
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // The calendar check comes first and refuses dates such as 30 February; the clock check then
    // sees real dates only. Second 60 is let through for leap seconds and rolls over, so 23:59:60
    // becomes 00:00:00 of the next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60 || !FitsTheClock(date))
        return std::nullopt;
    // The sum is in whole seconds and turns into the clock's finer unit on return, the step that
    // would overflow without the range check.
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

} // namespace engine::TimeText
