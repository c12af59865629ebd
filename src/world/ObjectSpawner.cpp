/*
 * Rolls in Start and, on success, has Spawn create one object as a child of this marker. Coins and
 * enemies are instantiated directly, while powerups go through the helpers shared with
 * PowerupSpawner.
 */
#include "world/ObjectSpawner.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Random.h"
#include "world/PowerupSpawner.h"

void ObjectSpawner::DescribeFields(engine::Fields& f)
{
    f("spawnedObject", spawnedObject);
    f("objectSpawnChance", objectSpawnChance);
    f("duration", duration);
}

void ObjectSpawner::Start()
{
    // The comparison is strict, so a chance of 0 spawns nothing even on a roll of 0.
    if (objectSpawnChance > engine::Random::Range(0.0f, 100.0f))
        Spawn();
}

void ObjectSpawner::Spawn()
{
    auto createChild = [this](const char* path) {
        engine::Instantiate(path, std::nullopt, std::nullopt, &transform());
    };
    switch (spawnedObject) {
    case ObjectType::COIN: createChild(PowerupSpawner::GOLDDIGGER_COIN); return;
    case ObjectType::ATTACKING_ENEMY: createChild("Enemies/AttackingEnemy"); return;
    case ObjectType::POWERUP_RANDOM:
        // The two enums differ by FIRST_POWERUP: a drawn 1 becomes 4, POWERUP_TRIPLE_JUMP here,
        // and the case below subtracts 3 again.
        spawnedObject = static_cast<ObjectType>(static_cast<int>(RandomPowerupType()) + FIRST_POWERUP);
        [[fallthrough]];
    case ObjectType::POWERUP_SHURIKENS:
    case ObjectType::POWERUP_TRIPLE_JUMP:
    case ObjectType::POWERUP_SUPER_SLOW_MOTION:
        SpawnPowerupPickup(static_cast<PowerupSpawner::PowerupType>(static_cast<int>(spawnedObject) - FIRST_POWERUP),
                           duration, transform());
        return;
    case ObjectType::ENEMY:
    default: createChild("Enemies/Enemy"); return;
    }
}
