#pragma once

#include "save/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the game accepts from the web time service. Its answer decides who gets a day's reward, so
// the address must be one nobody on the way can answer for (https; plain http only to this very
// machine, where a developer or a test runs the server), and the body is treated as hostile: a
// few decimal digits of minutes since 1970, in a range a real clock can show.
namespace TimeServiceAnswer {

// 2020-01-01 and 2100-01-01 in minutes since the epoch.
constexpr std::int32_t EARLIEST_MINUTES = 26'297'280;
constexpr std::int32_t LATEST_MINUTES = 68'374'080;
// Ten digits and a line break are the most a well-formed answer holds.
constexpr std::size_t MAX_BODY_BYTES = 12;

// True for https addresses, and for http to a loopback host (127.0.0.1, [::1], localhost).
bool IsTrustedAddress(std::string_view url);

// The minutes of a body, or none with the reason in whyNot. Digits only, one trailing line break
// allowed; nothing before them, no sign, no spaces.
std::optional<std::int32_t> ParseEpochMinutes(std::string_view body, std::string* whyNot = nullptr);

// The moment the minutes stand for, read on the device's calendar (its time zone, never its
// clock), as a local date-time.
DateTime LocalTimeFromEpochMinutes(std::int32_t epochMinutes);

} // namespace TimeServiceAnswer
