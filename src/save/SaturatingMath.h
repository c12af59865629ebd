#pragma once

#include <cstdint>
#include <limits>

// Counts read from a file can sit at the edge of their range; arithmetic on them stops at the
// edge instead of wrapping round to a nonsense value.
inline std::int32_t SaturateToInt32(std::int64_t value)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

inline std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b)
{
    return SaturateToInt32(static_cast<std::int64_t>(a) - b);
}

inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result;
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}
