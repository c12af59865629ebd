#pragma once

#include "platform/Component.h"

#include <string>

// A marker in chunks and levels that loads one kind of enemy and places it at itself.
class EnemySpawner : public engine::ComponentOf<EnemySpawner> {
public:
    enum class EnemyType : int {
        ENEMY = 0,
        ATTACKING_ENEMY = 1,
        RANGED_ENEMY = 2,
        WASTELAND_ATTACKING_ENEMY = 1001,
        WASTELAND_RANGED_ENEMY = 1002,
    };

    EnemyType spawnedEnemy = EnemyType::ENEMY;
    bool attackerChangeDirection = false;
    float changeDirectionTime = 3.0f;
    bool faceLeftIfRangedEnemy = false;

    static std::string TemplatePath(EnemyType type);

    void DescribeFields(engine::Fields& f) override;
    void Start() override;

private:
    engine::Task Spawn();
    void Configure(engine::GameObject& enemy) const;
};
