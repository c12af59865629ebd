/*
 * Finds a chunk's top edge and converts its two enums to and from JSON. Writing uses the name
 * functions, and reading compares its input against those same functions, so renaming a value
 * there changes both directions at once. Both fall back to "UNKNOWN", a name that the readers
 * reject.
 */
#include "world/Chunk.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

#include <nlohmann/json.hpp>

// With the default height of 10 and a centre at y = 20, the top is at 25.
float Chunk::ceiling() const { return transform().position().y + height / 2.0f; }

void Chunk::DescribeFields(engine::Fields& f)
{
    f("height", height);
    f("weighting", weighting);
    f("difficulty", difficulty);
}

const char* DifficultyName(Chunk::Difficulty d)
{
    switch (d) {
    case Chunk::Difficulty::START: return "START";
    case Chunk::Difficulty::EASY: return "EASY";
    case Chunk::Difficulty::MEDIUM: return "MEDIUM";
    case Chunk::Difficulty::HARD: return "HARD";
    case Chunk::Difficulty::EXTREME: return "EXTREME";
    case Chunk::Difficulty::INSANE: return "INSANE";
    }
    return "UNKNOWN";
}

const char* WeightingName(Chunk::Weighting w)
{
    switch (w) {
    case Chunk::Weighting::NONE: return "NONE";
    case Chunk::Weighting::TINY: return "TINY";
    case Chunk::Weighting::LOW: return "LOW";
    case Chunk::Weighting::NORMAL: return "NORMAL";
    case Chunk::Weighting::HIGH: return "HIGH";
    }
    return "UNKNOWN";
}

namespace {

template <typename E, typename NameOf>
void EnumFromJson(const nlohmann::json& j, E& out, std::initializer_list<E> values, NameOf nameOf)
{
    for (E v : values) {
        // A string must match a name exactly, case included. An integer must equal a listed value:
        // for a weighting, 5 gives HIGH but 4 falls through to the throw, and so does a float such
        // as 3.0.
        if ((j.is_string() && j.get<std::string>() == nameOf(v)) ||
            (j.is_number_integer() && j.get<int>() == static_cast<int>(v))) {
            out = v;
            return;
        }
    }
    std::string expected;
    for (E v : values)
        expected += std::string(expected.empty() ? "" : ", ") + nameOf(v);
    throw std::invalid_argument("expected one of " + expected);
}

} // namespace

void from_json(const nlohmann::json& j, Chunk::Difficulty& d)
{
    using D = Chunk::Difficulty;
    // A value missing from this list could still be written by to_json but not read back.
    EnumFromJson(j, d, {D::START, D::EASY, D::MEDIUM, D::HARD, D::EXTREME, D::INSANE}, DifficultyName);
}
void to_json(nlohmann::json& j, Chunk::Difficulty d) { j = DifficultyName(d); }
void from_json(const nlohmann::json& j, Chunk::Weighting& w)
{
    using W = Chunk::Weighting;
    EnumFromJson(j, w, {W::NONE, W::TINY, W::LOW, W::NORMAL, W::HIGH}, WeightingName);
}
void to_json(nlohmann::json& j, Chunk::Weighting w) { j = WeightingName(w); }
