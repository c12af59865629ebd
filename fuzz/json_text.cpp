// The engine's fast JSON reader must read any text exactly as the library does: the same values of
// the same types, or the library's own fault with the same message.
#include "platform/JsonText.h"
#include "support/JsonReadings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto library = testing_support::ReadingOf([&] { return nlohmann::json::parse(text); });
    const auto ours = testing_support::ReadingOf([&] { return engine::JsonText::Parse(text); });
    if (ours.second != library.second || !testing_support::SameJson(ours.first, library.first)) {
        std::fprintf(stderr, "the readers differ on:\n%.*s\nlibrary: %s %s\nengine:  %s %s\n", static_cast<int>(size),
                     text.data(), library.second.c_str(), library.first.dump().c_str(), ours.second.c_str(),
                     ours.first.dump().c_str());
        std::abort();
    }
    return 0;
}
