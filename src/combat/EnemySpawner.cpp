#include "combat/EnemySpawner.h"

#include "combat/AttackingEnemy.h"
#include "combat/RangedEnemy.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Task.h"

std::string EnemySpawner::TemplatePath(EnemyType type)
{
    switch (type) {
    case EnemyType::ATTACKING_ENEMY: return "Enemies/AttackingEnemy";
    case EnemyType::RANGED_ENEMY: return "Enemies/RangedEnemy";
    case EnemyType::WASTELAND_ATTACKING_ENEMY: return "Enemies/WastelandAttackingEnemy";
    case EnemyType::WASTELAND_RANGED_ENEMY: return "Enemies/WastelandRangedEnemy";
    default: return "Enemies/Enemy";
    }
}

void EnemySpawner::DescribeFields(engine::Fields& f)
{
    f("spawnedEnemy", spawnedEnemy);
    f("attackerChangeDirection", attackerChangeDirection);
    f("changeDirectionTime", changeDirectionTime);
    f("faceLeftIfRangedEnemy", faceLeftIfRangedEnemy);
}

void EnemySpawner::Start() { StartCoroutine(Spawn()); }

engine::Task EnemySpawner::Spawn()
{
    // The enemy comes one frame after the marker, on every run alike: a read on a worker thread
    // would let the frame it lands on (and so a seeded run) depend on the disk. The template
    // cache parses each kind once for every spawner.
    co_await engine::NextFrame();
    if (engine::GameObject* original = engine().resources().LoadTemplate(TemplatePath(spawnedEnemy))) {
        engine::GameObject& enemy = engine::Instantiate(*original, transform().position(), engine::Vector3{});
        enemy.transform().SetParent(&transform(), true);
        Configure(enemy);
    }
    co_await engine::NextFrame();
}

void EnemySpawner::Configure(engine::GameObject& enemy) const
{
    if (auto* attacker = enemy.GetComponent<AttackingEnemy>()) {
        attacker->changeDirectionInterval = changeDirectionTime;
        attacker->shouldChangeDirection = attackerChangeDirection;
    }
    if (auto* ranged = enemy.GetComponent<RangedEnemy>()) {
        enemy.transform().Translate({0.0f, 1.0f, 0.0f});
        if (faceLeftIfRangedEnemy)
            ranged->DoFlip();
    }
}
