/*
 * Judges a time server's address and answer, and turns an accepted answer into a local date.
 * IsTrustedAddress looks at the address text alone, ParseEpochMinutes reduces the body to a
 * checked number of minutes, and LocalTimeFromEpochMinutes expects such a number. No state is kept
 * between them.
 */
#include "economy/TimeServiceAnswer.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace TimeServiceAnswer {

namespace {

// Ignores case in the text only, so the prefix must be given in lower case. The cast is needed
// because tolower is undefined for negative char values.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// The host of an address without scheme: up to the port, path, query or fragment. A user part
// ("name@") is refused by the caller, since it hides the real host from a reader.
std::string_view HostOf(std::string_view rest)
{
    if (!rest.empty() && rest.front() == '[') {
        // A bracketed IPv6 host contains colons, so it is cut at the closing bracket: "[::1]:8080"
        // gives "[::1]". Without that bracket the result is empty and matches no host.
        auto close = rest.find(']');
        return close == std::string_view::npos ? std::string_view{} : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find_first_of(":/?#"));
}

} // namespace

bool IsTrustedAddress(std::string_view url)
{
    if (StartsWith(url, "https://"))
        return url.size() > 8;
    if (!StartsWith(url, "http://"))
        return false;
    std::string_view rest = url.substr(7);
    // Cut before the search, so that an @ in the path or query does not count as a user part.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string host(HostOf(rest));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

std::optional<std::int32_t> ParseEpochMinutes(std::string_view body, std::string* whyNot)
{
    auto refuse = [&](std::string reason) -> std::optional<std::int32_t> {
        if (whyNot)
            *whyNot = std::move(reason);
        return std::nullopt;
    };
    // Checked before the digits are read: at most 12 of them reach the sum, which therefore cannot
    // overflow 64 bits.
    if (body.size() > MAX_BODY_BYTES)
        return refuse("the answer is " + std::to_string(body.size()) + " bytes long");
    // Takes off one line break at most; a second one is left in the body and fails the digit test.
    if (body.ends_with("\r\n"))
        body.remove_suffix(2);
    else if (body.ends_with('\n'))
        body.remove_suffix(1);
    if (body.empty())
        return refuse("the answer is empty");
    std::int64_t minutes = 0;
    for (char c : body) {
        if (c < '0' || c > '9')
            return refuse("the answer is not a decimal number");
        minutes = minutes * 10 + (c - '0');
    }
    // Both limits fit in 32 bits, so the cast below loses nothing.
    if (minutes < EARLIEST_MINUTES || minutes > LATEST_MINUTES)
        return refuse("the answer " + std::to_string(minutes) + " is not a plausible time");
    return static_cast<std::int32_t>(minutes);
}

DateTime LocalTimeFromEpochMinutes(std::int32_t epochMinutes)
{
    // Widened before multiplying: LATEST_MINUTES times 60 is 4,102,444,800, too large for 32 bits.
    const std::time_t seconds = static_cast<std::time_t>(epochMinutes) * 60;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The zone's offset at that very moment, daylight saving included, in minutes east of UTC:
    // 7200 seconds give 120. The UTC time is moved by it and then labelled with the same offset.
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    const DateTime utc = DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(seconds * DateTime::TicksPerSecond);
    return utc.AddTicks(static_cast<std::int64_t>(offsetMinutes) * 60 * DateTime::TicksPerSecond)
        .WithKind(DateTimeKind::Local, offsetMinutes);
}

} // namespace TimeServiceAnswer
