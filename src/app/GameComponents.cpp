/*
 * Passes one registry through the engine's component registration and then through that of each
 * game system, so a single call makes all these types available; a new system needs its own call
 * added here.
 */
#include "app/GameComponents.h"

#include "combat/CombatComponents.h"
#include "economy/RegisterEconomyComponents.h"
#include "frontend/FrontendComponents.h"
#include "missions/RegisterMissionComponents.h"
#include "platform/EngineComponents.h"
#include "run/RunComponents.h"
#include "save/SaveComponents.h"
#include "services/ServicesComponents.h"
#include "world/WorldComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    engine::RegisterEngineComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterServicesComponents(registry);
    RegisterSaveComponents(registry);
    RegisterRunComponents(registry);
    RegisterWorldComponents(registry);
    RegisterCombatComponents(registry);
    RegisterMissionComponents(registry);
    RegisterFrontendComponents(registry);
}
