#include "run/RunComponents.h"

#include "combat/MonkeyCompanionController.h"
#include "combat/MonkeyCompanionStartPositionManager.h"
#include "combat/MonkeyCompanionTrigger.h"
#include "combat/AttackingEnemy.h"
#include "combat/Bullet.h"
#include "combat/EnemySpawner.h"
#include "combat/EventTriggeringHitbox.h"
#include "combat/RangedEnemy.h"
#include "combat/Shuriken.h"
#include "combat/ShurikenController.h"
#include "combat/ShurikenGrenade.h"
#include "platform/ComponentRegistry.h"
#include "run/ActivePowerupIndicator.h"
#include "run/CameraController.h"
#include "run/CameraShake.h"
#include "run/DayNight.h"
#include "run/EquippedMods.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/HighScoreController.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "run/Powerup.h"
#include "run/PowerupManager.h"
#include "run/Scaling.h"
#include "world/Chunk.h"
#include "world/Coin.h"
#include "world/CoinSpawner.h"
#include "world/BackForthObstacle.h"
#include "world/DestroyAfterTime.h"
#include "world/LevelBackdrop.h"
#include "world/LevelController.h"
#include "world/MovingBlockSpawner.h"
#include "world/MovingPlatform.h"
#include "world/MovingSawBlade.h"
#include "world/Pendulum.h"
#include "world/PeriodicSparks.h"
#include "world/RandomAlpha.h"
#include "world/RotatingDelay.h"
#include "world/SceneEffects.h"
#include "world/SpinningPlatform.h"
#include "world/SlowMoTutorialEnforcer.h"
#include "world/SlowMoTutorialPowerupGranter.h"
#include "world/ObjectSpawner.h"
#include "world/OccasionalObject.h"
#include "world/PowerupSpawner.h"
#include "world/Spawner.h"

void RegisterRunComponents(engine::ComponentRegistry& registry)
{
    registry.Register<GameController>("GameController");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PowerupManager>("PowerupManager");
    registry.Register<EquippedMods>("EquippedMods");
    registry.Register<Powerup>("Powerup");
    registry.Register<CameraController>("CameraController");
    registry.Register<CameraShake>("CameraShake");
    registry.Register<CameraShakeEffect>("CameraShakeEffect");
    registry.Register<Scaling>("Scaling");
    registry.Register<KillController>("KillController");
    registry.Register<HighScoreController>("HighScoreController");
    registry.Register<Chunk>("Chunk");
    registry.Register<Spawner>("Spawner");
    registry.Register<GameUI>("GameUI");
    registry.Register<ActivePowerupIndicator>("ActivePowerupIndicator");
    registry.Register<DayNight>("DayNight");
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
    registry.Register<CoinSpawner>("CoinSpawner");
    registry.Register<PowerupSpawner>("PowerupSpawner");
    registry.Register<ObjectSpawner>("ObjectSpawner");
    registry.Register<Coin>("Coin");
    registry.Register<OccasionalObject>("OccasionalObject");
    registry.Register<LevelController>("LevelController");
    registry.Register<LevelBackdrop>("LevelBackdrop");
    registry.Register<SlowMoTutorialEnforcer>("SlowMoTutorialEnforcer");
    registry.Register<SlowMoTutorialPowerupGranter>("SlowMoTutorialPowerupGranter");
    registry.Register<MovingPlatform>("MovingPlatform");
    registry.Register<MovingBlockSpawner>("MovingBlockSpawner");
    registry.Register<SpinningPlatform>("SpinningPlatform");
    registry.Register<MovingSawBlade>("MovingSawBlade");
    registry.Register<Pendulum>("Pendulum");
    registry.Register<BackForthObstacle>("BackForthObstacle");
    registry.Register<RotatingDelay>("RotatingDelay");
    registry.Register<PeriodicSparks>("PeriodicSparks");
    registry.Register<RandomAlpha>("RandomAlpha");
    registry.Register<DestroyAfterTime>("DestroyAfterTime");
    registry.Register<LandEffect>("LandEffect");
    registry.Register<Vibrate>("Vibrate");
    registry.Register<PlayParticleEffectOnJump>("PlayParticleEffectOnJump");
    registry.Register<ToggleParticleEmissionBasedOnXVelocity>("ToggleParticleEmissionBasedOnXVelocity");
    registry.Register<UIFollow>("UIFollow");
}
