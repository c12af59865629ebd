#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// Times as the services' files write them, so a person can read the files.
namespace TimeText {

// "2026-03-04T14:00:00Z"
std::string UtcIso8601(std::chrono::system_clock::time_point time);
// "2026-03-04 15:00" in the device's local time zone.
std::string LocalMinutes(std::chrono::system_clock::time_point time);
// Reads what UtcIso8601 writes (whole seconds, "Z" only).
std::optional<std::chrono::system_clock::time_point> ParseUtcIso8601(const std::string& text);

} // namespace TimeText
} // namespace engine
