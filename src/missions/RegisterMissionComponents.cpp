/*
 * Registers the mission components with the engine's registry, each class under a string equal to
 * its class name.
 */
#include "missions/RegisterMissionComponents.h"

#include "missions/MissionCard.h"
#include "missions/MissionRewardAvailableIndicator.h"
#include "missions/MissionTimer.h"
#include "missions/MissionsButton.h"
#include "missions/MissionsUIAnimationController.h"
#include "missions/QuorMissionController.h"
#include "platform/ComponentRegistry.h"

void RegisterMissionComponents(engine::ComponentRegistry& registry)
{
    // The strings are separate literals, so renaming a class does not rename its registered
    // component.
    registry.Register<QuorMissionController>("QuorMissionController");
    registry.Register<MissionCard>("MissionCard");
    registry.Register<MissionTimer>("MissionTimer");
    registry.Register<MissionsButton>("MissionsButton");
    registry.Register<MissionRewardAvailableIndicator>("MissionRewardAvailableIndicator");
    registry.Register<MissionsUIAnimationController>("MissionsUIAnimationController");
}
