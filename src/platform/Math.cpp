/*
 * Converts vectors, colours and rectangles to and from JSON arrays through the to_json and
 * from_json overloads that the library finds by argument type. The readers check the shape first
 * and throw std::invalid_argument when it is wrong; an element that does not convert to a number
 * throws from the library instead.
 */
#include "platform/Math.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

float Element(const nlohmann::json& j, std::size_t i, float fallback)
{
    return i < j.size() ? j.at(i).get<float>() : fallback;
}

void ExpectArray(const nlohmann::json& j, std::size_t minSize, const char* what)
{
    // The upper limit is four for each caller, so [x, y, z] also reads as a Vector2, without its
    // z.
    if (!j.is_array() || j.size() < minSize || j.size() > 4)
        throw std::invalid_argument(std::string("expected ") + what);
}

} // namespace

void to_json(nlohmann::json& j, const Vector2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, Vector2& v)
{
    ExpectArray(j, 2, "[x, y]");
    v = {Element(j, 0, 0), Element(j, 1, 0)};
}
void to_json(nlohmann::json& j, const Vector3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
void from_json(const nlohmann::json& j, Vector3& v)
{
    ExpectArray(j, 2, "[x, y] or [x, y, z]");
    // A missing z reads as 0.
    v = {Element(j, 0, 0), Element(j, 1, 0), Element(j, 2, 0)};
}
void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }
void from_json(const nlohmann::json& j, Color& c)
{
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa", the way artists write colours.
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw std::invalid_argument("expected #rrggbb or #rrggbbaa");
        // Turns two hex digits into 0 to 1: "#ff8000" gives 1, 128/255 (about 0.502) and 0.
        auto hex = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        c = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    ExpectArray(j, 3, "[r, g, b] or [r, g, b, a]");
    // The size check guarantees three elements, so the fallback only matters for alpha: opaque
    // when left out.
    c = {Element(j, 0, 1), Element(j, 1, 1), Element(j, 2, 1), Element(j, 3, 1)};
}
void to_json(nlohmann::json& j, const Rect& r) { j = nlohmann::json::array({r.x, r.y, r.width, r.height}); }
void from_json(const nlohmann::json& j, Rect& r)
{
    if (!j.is_array() || j.size() != 4)
        throw std::invalid_argument("expected [x, y, width, height]");
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

} // namespace engine
