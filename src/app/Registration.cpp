/*
 * Passes one registry to the game's component registration, then the sandbox's.
 */
#include "app/GameHooks.h"

#include "app/GameComponents.h"
#include "app/Sandbox.h"

void RegisterAllComponents(engine::ComponentRegistry& registry)
{
    RegisterGameComponents(registry);
    RegisterSandboxComponents(registry);
}
