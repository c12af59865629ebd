// The engine's fast JSON reader must read any text exactly as the library does: the same values of
// the same types, or the library's own fault with the same message.
#include "platform/JsonText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using nlohmann::json;

namespace {

// The library's == calls 1 and 1.0 equal; the two readers must agree on the type as well.
bool Same(const json& a, const json& b)
{
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(*i, *j))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

template <typename Read> std::pair<json, std::string> Outcome(Read read)
{
    try {
        return {read(), ""};
    } catch (const json::exception& e) {
        return {json(), e.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto library = Outcome([&] { return json::parse(text); });
    const auto ours = Outcome([&] { return engine::JsonText::Parse(text); });
    if (ours.second != library.second || !Same(ours.first, library.first)) {
        std::fprintf(stderr, "the readers differ on:\n%.*s\nlibrary: %s %s\nengine:  %s %s\n", static_cast<int>(size),
                     text.data(), library.second.c_str(), library.first.dump().c_str(), ours.second.c_str(),
                     ours.first.dump().c_str());
        std::abort();
    }
    return 0;
}
