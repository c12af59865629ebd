#include "frontend/FrontendComponents.h"

#include "frontend/LoadingScreen.h"
#include "frontend/RunStarter.h"
#include "platform/ComponentRegistry.h"

void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<RunStarter>("RunStarter");
}
