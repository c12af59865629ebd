#pragma once

// How two readers of JSON text are held to read alike: by the unit tests of the engine's reader and
// by its fuzz target, which builds without the rest of the test support.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace testing_support {

// Equal values of equal types (the library's == calls 1 and 1.0 equal; a reader must not).
inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b)
{
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameJson(*i, *j))
                return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

// The document a reading gives, or its fault's message.
template <typename Read> std::pair<nlohmann::json, std::string> ReadingOf(Read read)
{
    try {
        return {read(), ""};
    } catch (const nlohmann::json::exception& e) {
        return {nlohmann::json(), e.what()};
    }
}

} // namespace testing_support
