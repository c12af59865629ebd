#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "world/RunStartRoll.h"

class GameController;
class Skin;
namespace engine {
class Transform;
}

// A place in a chunk that may hold a powerup: it rolls once against its percent chance (weighed
// by the skin and the gear) and honours a guaranteed powerup the spawner has promised.
class PowerupSpawner : public engine::ComponentOf<PowerupSpawner> {
public:
    enum class PowerupType : int {
        POWERUP_SHURIKENS = 0,
        POWERUP_TRIPLE_JUMP = 1,
        POWERUP_SUPER_SLOW_MOTION = 2,
        POWERUP_RANDOM = 3
    };
    static constexpr const char* GOLDDIGGER_COIN = "Collectables/Coin";

    PowerupType spawnedPowerup = PowerupType::POWERUP_RANDOM;
    float objectSpawnChance = 100.0f; // percent
    float duration = 20.0f;           // seconds, given to the pickup
    engine::Handle<GameController> gameController;

    void TrySpawnPowerup();
    // With the skin whose traits weigh the roll (the equipped one for TrySpawnPowerup()).
    void TrySpawnPowerup(const Skin& skin);

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    RunStartRoll roll_;
};

// The pickup template of a fixed powerup type, or nullptr for a value outside the three.
const char* PowerupTemplate(PowerupSpawner::PowerupType type);
// One of the three fixed types, drawn uniformly.
PowerupSpawner::PowerupType RandomPowerupType();
// Creates the type's pickup as the marker's child with the given duration; a type outside the
// three is logged as an error and nothing is created.
void SpawnPowerupPickup(PowerupSpawner::PowerupType type, float duration, engine::Transform& marker);
