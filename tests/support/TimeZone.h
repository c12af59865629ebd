#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace testing_support {

// Pins the process's time zone while it lives: calendar conversions read the device's zone.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InTimeZone()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

// Minutes since 1970 of a UTC date and time, as the web time service answers.
inline std::int32_t EpochMinutesUtc(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<std::int32_t>(timegm(&t) / 60);
}

} // namespace testing_support
