#pragma once

#include "platform/Component.h"

#include <nlohmann/json.hpp>

#include <string>

// One pre-built piece of the endless shaft. Its origin is its vertical centre.
class Chunk : public engine::ComponentOf<Chunk> {
public:
    enum class Difficulty : int { START = 0, EASY = 1, MEDIUM = 2, HARD = 3, EXTREME = 4, INSANE = 5 };
    // The value is the weight among chunks of one difficulty (there is no 4).
    enum class Weighting : int { NONE = 0, TINY = 1, LOW = 2, NORMAL = 3, HIGH = 5 };

    float height = 10.0f;
    Weighting weighting = Weighting::NORMAL;
    Difficulty difficulty = Difficulty::START;

    // The top edge in world space.
    float ceiling() const;

    void DescribeFields(engine::Fields& f) override;
};

const char* DifficultyName(Chunk::Difficulty d);
const char* WeightingName(Chunk::Weighting w);

// Chunk files name their difficulty and weighting ("HARD", "HIGH"); numbers are read too.
void from_json(const nlohmann::json& j, Chunk::Difficulty& d);
void to_json(nlohmann::json& j, Chunk::Difficulty d);
void from_json(const nlohmann::json& j, Chunk::Weighting& w);
void to_json(nlohmann::json& j, Chunk::Weighting w);
