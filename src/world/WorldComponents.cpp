/*
 * Fills a component registry with one entry per world component, pairing a C++ class with the
 * string that stands for it in content. A new component needs its header included above and a line
 * in the function below.
 */
#include "world/WorldComponents.h"

#include "platform/ComponentRegistry.h"
#include "world/BackForthObstacle.h"
#include "world/Chunk.h"
#include "world/Coin.h"
#include "world/CoinSpawner.h"
#include "world/DestroyAfterTime.h"
#include "world/LevelBackdrop.h"
#include "world/LevelController.h"
#include "world/MovingBlockSpawner.h"
#include "world/MovingPlatform.h"
#include "world/MovingSawBlade.h"
#include "world/ObjectSpawner.h"
#include "world/OccasionalObject.h"
#include "world/Pendulum.h"
#include "world/PeriodicSparks.h"
#include "world/PowerupSpawner.h"
#include "world/RandomAlpha.h"
#include "world/RotatingDelay.h"
#include "world/SceneEffects.h"
#include "world/SlowMoTutorialEnforcer.h"
#include "world/SlowMoTutorialPowerupGranter.h"
#include "world/Spawner.h"
#include "world/SpinningPlatform.h"

// The compiler does not tie the strings to the class names. A class can be renamed freely while
// its string stays, but changing a string orphans the content that still uses the old one.
void RegisterWorldComponents(engine::ComponentRegistry& registry)
{
    registry.Register<Chunk>("Chunk");
    registry.Register<Spawner>("Spawner");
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
    // This entry and the four after it have no header of their own name in the include list, so
    // look for their classes in a header shared by several components.
    registry.Register<LandEffect>("LandEffect");
    registry.Register<Vibrate>("Vibrate");
    registry.Register<PlayParticleEffectOnJump>("PlayParticleEffectOnJump");
    registry.Register<ToggleParticleEmissionBasedOnXVelocity>("ToggleParticleEmissionBasedOnXVelocity");
    // A class left out of this list still compiles, so a forgotten entry shows up only when the
    // program runs.
    registry.Register<UIFollow>("UIFollow");
}
