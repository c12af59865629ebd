#pragma once

// How likely a coin marker is to hold a coin, before the score and the skin's luck weigh in.
enum class CoinSpawnChance : int {
    ALWAYS = 0,
    COMMON = 1,
    UNCOMMON = 2,
    RARE = 3,
    VERY_RARE = 4,
    ALMOST_NEVER = 5,
    NEVER = 6
};

// The class's probability; 0 for a value outside the table.
float CoinSpawnProbability(CoinSpawnChance chance);
