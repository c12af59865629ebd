#pragma once

#include "platform/Component.h"

// A place in a chunk that may hold one object of a fixed kind: it rolls once, at its first frame,
// against a plain percent chance (no skin, gear or guaranteed spawns).
class ObjectSpawner : public engine::ComponentOf<ObjectSpawner> {
public:
    enum class ObjectType : int {
        COIN = 0,
        ENEMY = 1,
        ATTACKING_ENEMY = 2,
        POWERUP_SHURIKENS = 3,
        POWERUP_TRIPLE_JUMP = 4,
        POWERUP_SUPER_SLOW_MOTION = 5,
        POWERUP_RANDOM = 6
    };

    // The powerup types follow PowerupSpawner's order from here on.
    static constexpr int FIRST_POWERUP = 3;

    ObjectType spawnedObject = ObjectType::COIN;
    float objectSpawnChance = 100.0f; // percent
    float duration = 20.0f;           // given to a spawned powerup

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    void Spawn();
};
