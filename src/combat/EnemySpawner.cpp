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
    const std::string path = TemplatePath(spawnedEnemy);
    auto request = engine().resources().LoadAsync(path);
    co_await engine::WaitUntil([&] { return request->isDone(); });
    // The read warmed the file; the template cache parses it once for every spawner.
    if (engine::GameObject* original = engine().resources().LoadTemplate(path)) {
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
