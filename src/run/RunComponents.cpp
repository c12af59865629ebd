/*
 * Fills the caller's registry with the run's component classes, each under a text name. The
 * function keeps no state of its own.
 */
#include "run/RunComponents.h"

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
#include "run/ScorePopup.h"

// To the compiler the strings are unrelated to the class names: renaming a class leaves its scene
// name intact, while changing a string cuts off scenes that still use the old one. A new component
// that scenes should name needs its include above and a line here.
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
    registry.Register<ScorePopup>("ScorePopup");
    registry.Register<HighScoreController>("HighScoreController");
    registry.Register<GameUI>("GameUI");
    registry.Register<ActivePowerupIndicator>("ActivePowerupIndicator");
    registry.Register<DayNight>("DayNight");
}
