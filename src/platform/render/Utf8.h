#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 → code points; malformed bytes become U+FFFD rather than being dropped, so a bad string
// still shows where it is bad.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
