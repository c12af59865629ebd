#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// JSON text as nlohmann::json reads it, read faster. The library's reader keeps every character
// for its error messages and was most of the cost of loading content, whitespace included; this
// one reads well-formed text in one pass and hands anything else (a fault, a \u escape, a byte
// order mark, a very deep document) to the library, so values, faults and their messages stay
// the library's own.
namespace JsonText {

// The document, as nlohmann::json::parse(text) gives it; throws its parse_error on bad text.
nlohmann::json Parse(std::string_view text);

// Streams the text to `sax` as nlohmann::json::sax_parse would. nullopt: the text was not read
// to its end here (it may be faulty), so the events so far are to be thrown away and the text
// given to the library. Otherwise what sax_parse would return (false when a handler stopped it).
std::optional<bool> TryStream(std::string_view text, nlohmann::json_sax<nlohmann::json>& sax);

} // namespace JsonText
} // namespace engine
