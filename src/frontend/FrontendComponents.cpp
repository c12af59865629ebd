#include "frontend/FrontendComponents.h"

#include "frontend/DebugMenu.h"
#include "frontend/Dropdown.h"
#include "frontend/FrontEndButton.h"
#include "frontend/HintBox.h"
#include "frontend/LoadingScreen.h"
#include "frontend/OnePurposeButtons.h"
#include "frontend/SceneController.h"
#include "frontend/TitleCanvas.h"
#include "frontend/UIManager.h"
#include "platform/ComponentRegistry.h"

void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<SceneController>("SceneController");
    registry.Register<HintBox>("HintBox");
    registry.Register<FrontEndButton>("FrontEndButton");
    registry.Register<ButtonClick>("ButtonClick");
    registry.Register<QuitButton>("QuitButton");
    registry.Register<ReturnToTitleButton>("ReturnToTitleButton");
    registry.Register<SkipLevelButton>("SkipLevelButton");
    registry.Register<TitleCanvas>("TitleCanvas");
    registry.Register<UIManager>("UIManager");
    registry.Register<DebugMenu>("DebugMenu");
    registry.Register<Dropdown>("Dropdown");
}
