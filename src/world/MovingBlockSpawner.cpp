/*
 * Fires spike balls from this object's position at a steady interval. Start turns the direction
 * into a signed speed and settles the interval before it launches the coroutine, which waits once
 * and then alternates between SpawnBlock and the interval. SpawnBlock hands the speed and axis to
 * the ball's MovingPlatform.
 */
#include "world/MovingBlockSpawner.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "world/MovingPlatform.h"

void MovingBlockSpawner::DescribeFields(engine::Fields& f)
{
    f("blockSpeed", blockSpeed);
    f("blockSpawnInterval", blockSpawnInterval);
    f("direction", direction);
    f("launchSound", launchSound);
}

void MovingBlockSpawner::Start()
{
    // The ball is told only an axis and a speed, so the sign says which way: a speed of 3 with
    // DOWN becomes -3 on the vertical axis.
    if (direction == Direction::DOWN || direction == Direction::LEFT)
        blockSpeed = -blockSpeed;
    // Written as a negated >= so that NaN, which fails every ordered comparison, is replaced too.
    if (!(blockSpawnInterval >= MIN_SPAWN_INTERVAL)) {
        const engine::Scene* scene = gameObject().scene();
        engine::Log::Error("[MovingBlockSpawner] " + (scene ? scene->name() : std::string("no scene")) + ", object '" +
                           gameObject().name() + "': blockSpawnInterval " + std::to_string(blockSpawnInterval) +
                           " is too short; it shoots every " + std::to_string(MIN_SPAWN_INTERVAL) + " s");
        blockSpawnInterval = MIN_SPAWN_INTERVAL;
    }
    StartCoroutine(SpawnRepeatedly());
}

engine::Task MovingBlockSpawner::SpawnRepeatedly()
{
    co_await engine::WaitForSeconds(FIRST_SPAWN_DELAY);
    for (;;) {
        SpawnBlock();
        co_await engine::WaitForSeconds(blockSpawnInterval);
    }
}

void MovingBlockSpawner::SpawnBlock()
{
    engine::GameObject* ball = engine::Instantiate(SPIKEBALL_TEMPLATE, transform().position(), engine::Vector3{});
    if (!ball)
        return;
    if (auto* mover = ball->GetComponent<MovingPlatform>()) {
        mover->speed = blockSpeed;
        mover->willBounce = false;
        // For the other directions the ball keeps the axis its template came with.
        if (direction == Direction::UP || direction == Direction::DOWN)
            mover->direction = MovingPlatform::Direction::VERTICAL;
    }
    lastSpawnTime = engine().time().time();
    if (launchSound)
        engine().Get<engine::Audio>().PlayClipAtPoint(launchSound, transform().position());
}
