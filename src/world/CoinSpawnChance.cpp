/*
 * Gives each spawn class its base probability, from a certain 1 down to 0, which CoinSpawner takes
 * as the start of its roll.
 */
#include "world/CoinSpawnChance.h"

float CoinSpawnProbability(CoinSpawnChance chance)
{
    switch (chance) {
    case CoinSpawnChance::ALWAYS: return 1.0f;
    case CoinSpawnChance::COMMON: return 0.8f;
    case CoinSpawnChance::UNCOMMON: return 0.6f;
    case CoinSpawnChance::RARE: return 0.4f;
    case CoinSpawnChance::VERY_RARE: return 0.25f;
    case CoinSpawnChance::ALMOST_NEVER: return 0.1f;
    case CoinSpawnChance::NEVER: return 0.0f;
    }
    return 0.0f;
}
