/*
 * Ties each combat component type to the string that scene data names it by, so that the registry
 * can match one to the other. It holds no state of its own and only fills the registry it is
 * given.
 */
#include "combat/CombatComponents.h"

#include "combat/AttackingEnemy.h"
#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "combat/EnemySpawner.h"
#include "combat/EventTriggeringHitbox.h"
#include "combat/MonkeyCompanionController.h"
#include "combat/MonkeyCompanionStartPositionManager.h"
#include "combat/MonkeyCompanionTrigger.h"
#include "combat/RangedEnemy.h"
#include "combat/Shuriken.h"
#include "combat/ShurikenController.h"
#include "combat/ShurikenGrenade.h"
#include "platform/ComponentRegistry.h"

void RegisterCombatComponents(engine::ComponentRegistry& registry)
{
    // The strings are data shared with saved scenes: a class can be renamed freely as long as its
    // string stays the same. A new combat component needs its own entry here before scenes can
    // name it.
    registry.Register<Enemy>("Enemy");
    registry.Register<AttackingEnemy>("AttackingEnemy");
    registry.Register<EventTriggeringHitbox>("EventTriggeringHitbox");
    registry.Register<RangedEnemy>("RangedEnemy");
    registry.Register<Bullet>("Bullet");
    registry.Register<EnemySpawner>("EnemySpawner");
    registry.Register<ShurikenController>("ShurikenController");
    registry.Register<Shuriken>("Shuriken");
    registry.Register<ShurikenGrenade>("ShurikenGrenade");
    registry.Register<MonkeyCompanionController>("MonkeyCompanionController");
    registry.Register<MonkeyCompanionTrigger>("MonkeyCompanionTrigger");
    registry.Register<MonkeyCompanionStartPositionManager>("MonkeyCompanionStartPositionManager");
}
