/*
 * Looks up the speed step for a difficulty; the steps shrink from 0.005 at EASY to 0.0012 at
 * INSANE.
 */
#include "world/EndlessDifficultyConfig.h"

#include <stdexcept>
#include <string>

float EndlessDifficultyConfig::SpeedIncreaseForDifficulty(Chunk::Difficulty difficulty)
{
    switch (difficulty) {
    case Chunk::Difficulty::EASY: return SPEED_INCREASE_EASY;
    case Chunk::Difficulty::MEDIUM: return SPEED_INCREASE_MED;
    case Chunk::Difficulty::HARD: return SPEED_INCREASE_HARD;
    case Chunk::Difficulty::EXTREME: return SPEED_INCREASE_EXTREME;
    case Chunk::Difficulty::INSANE: return SPEED_INCREASE_INSANE;
    // START leaves the switch here and reaches the throw, as does a number outside the enum.
    default: break;
    }
    throw std::invalid_argument(std::string("No speed increase for difficulty: ") + DifficultyName(difficulty));
}
