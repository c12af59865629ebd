#pragma once

#include "platform/Component.h"
#include "platform/Task.h"

#include <memory>

namespace engine {
class AudioClip;
}

// A spike-ball launcher: from a second after it appears, and then every interval, it shoots a
// "Spikeball" that flies straight on until it meets a wall, floor or ceiling.
class MovingBlockSpawner : public engine::ComponentOf<MovingBlockSpawner> {
public:
    enum class Direction : int { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
    static constexpr const char* SPIKEBALL_TEMPLATE = "Spikeball";
    static constexpr float FIRST_SPAWN_DELAY = 1.0f;
    // Shorter intervals would fill the shaft with balls; an authored one below it is raised to it.
    static constexpr float MIN_SPAWN_INTERVAL = 0.1f;

    float blockSpeed = 0.05f;
    float blockSpawnInterval = 2.0f;
    float lastSpawnTime = 0.0f;
    Direction direction = Direction::UP;
    std::shared_ptr<engine::AudioClip> launchSound; // heard at each shot, when set

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    // Creates one ball at the launcher, flying its way.
    void SpawnBlock();

private:
    engine::Task SpawnRepeatedly();
};
