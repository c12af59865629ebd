#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), as the local save file
// holds it. Decoding is strict about the alphabet and the padding; it only passes over ASCII
// white space, which editors and transfers like to add.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // No value for text that is not Base64; `error` then says why.
    static std::optional<std::string> Decode(std::string_view text, std::string* error = nullptr);
};

} // namespace engine
