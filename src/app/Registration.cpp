#include "app/GameHooks.h"

#include "platform/ComponentRegistry.h"

void RegisterAllComponents(engine::ComponentRegistry& registry)
{
    (void)registry;
}
