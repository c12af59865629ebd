#include "app/GameHooks.h"

#include "app/Sandbox.h"
#include "frontend/GameComponents.h"

void RegisterAllComponents(engine::ComponentRegistry& registry)
{
    RegisterGameComponents(registry);
    RegisterSandboxComponents(registry);
}
