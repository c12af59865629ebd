#pragma once

#include "world/Chunk.h"

#include <array>

// The endless ramp: how the score raises difficulty, scroll speed and the guaranteed pickups.
struct EndlessDifficultyConfig {
    static constexpr int SPEED_INCREASE_MILESTONE = 250;
    static constexpr int DIFFICULTY_INCREASE_MILESTONE = 1250;
    static constexpr float CHANCE_TO_SPAWN_EASIER_CHUNK = 0.2f;
    static constexpr float CHANCE_TO_SPAWN_HARDER_CHUNK = 0.2f;
    static constexpr float SPEED_INCREASE_EASY = 0.005f;
    static constexpr float SPEED_INCREASE_MED = 0.0036f;
    static constexpr float SPEED_INCREASE_HARD = 0.0025f;
    static constexpr float SPEED_INCREASE_EXTREME = 0.0018f;
    static constexpr float SPEED_INCREASE_INSANE = 0.0012f;
    static constexpr std::array<int, 7> GUARANTEED_COIN_MILESTONES{100, 300, 400, 400, 400, 400, 300};
    static constexpr std::array<int, 2> GUARANTEED_POWERUP_MILESTONES{500, 1500};

    // Throws std::invalid_argument for START: a run is past it before any milestone.
    static float SpeedIncreaseForDifficulty(Chunk::Difficulty difficulty);
};
