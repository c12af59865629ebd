#include "world/Chunk.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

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
