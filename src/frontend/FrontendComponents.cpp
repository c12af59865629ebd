#include "frontend/FrontendComponents.h"

#include "frontend/LoadingScreen.h"
#include "frontend/RunStarter.h"
#include "frontend/TitleCanvas.h"
#include "frontend/UIManager.h"
#include "platform/ComponentRegistry.h"

void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<RunStarter>("RunStarter");
    registry.Register<TitleCanvas>("TitleCanvas");
    registry.Register<UIManager>("UIManager");
}
