#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// What a stored moment means: a wall-clock reading with no zone, a moment in UTC, or a local
// reading that carries its offset from UTC. The kind is kept across a save and a load.
enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar moment from year 1 to year 9999 in ticks of 100 ns, as the saved record stores it
// (ISO 8601 with up to seven fraction digits). Local values keep their offset so that reading and
// writing a record gives back the same text on any machine.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1; // 9999-12-31T23:59:59.9999999

    // The minimum date-time, 0001-01-01T00:00:00 of unspecified kind.
    constexpr DateTime() = default;
    // Throws std::out_of_range for a field outside the calendar.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);

    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);
    static constexpr DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    // The machine's local time with its present offset.
    static DateTime Now();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // Minutes east of UTC; meaningful for local values only.
    int OffsetMinutes() const { return kind_ == DateTimeKind::Local ? offsetMinutes_ : 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Ticks past the whole second.
    std::int64_t FractionTicks() const { return ticks_ % TicksPerSecond; }

    // Midnight of the same day, same kind.
    DateTime Date() const;
    // Throws std::out_of_range when the result leaves the calendar.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(int days) const { return AddTicks(static_cast<std::int64_t>(days) * TicksPerDay); }
    // Local values shift by their offset; unspecified ones are taken as the machine's local time.
    DateTime ToUniversalTime() const;
    // The same reading with another kind (and offset, for local values).
    DateTime WithKind(DateTimeKind kind, int offsetMinutes = 0) const;

    // The stored form: 2018-04-12T03:04:05.5Z, 2018-04-12T00:00:00, 2018-04-12T05:04:05+02:00.
    std::string ToIsoString() const;
    // The reverse of ToIsoString; also takes a date without a time. Throws std::invalid_argument
    // naming what is wrong.
    static DateTime ParseIso(std::string_view text);

    // Moments compare by their reading, as the record's consumers expect; the kind is not compared.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
    bool SameAs(const DateTime& o) const
    {
        return ticks_ == o.ticks_ && kind_ == o.kind_ && OffsetMinutes() == o.OffsetMinutes();
    }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    int offsetMinutes_ = 0;
};
