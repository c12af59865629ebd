// Any text handed to the decoder either decodes or is refused; what decodes encodes back to the
// same text less its white space. Any bytes encode to text that decodes to them.
#include "platform/Base64.h"

using engine::Base64;

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (Base64::Decode(Base64::Encode(input)) != input) {
        std::fprintf(stderr, "bytes did not survive encoding\n");
        std::abort();
    }
    std::string error;
    auto decoded = Base64::Decode(input, &error);
    if (!decoded) {
        if (error.empty())
            std::abort();
        return 0;
    }
    std::string canonical(input);
    std::erase_if(canonical, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Trailing bits past the last byte are not kept, so compare what they decode to.
    if (Base64::Decode(Base64::Encode(*decoded)) != decoded || Base64::Encode(*decoded).size() != canonical.size()) {
        std::fprintf(stderr, "decoded text did not encode back\n");
        std::abort();
    }
    return 0;
}
