/*
 * Ties the front end's component classes to the names by which scene and template files ask for
 * them.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/BackButton.h"
#include "frontend/ButtonConnectionManager.h"
#include "frontend/DebugMenu.h"
#include "frontend/Dropdown.h"
#include "frontend/FrontEndButton.h"
#include "frontend/HintBox.h"
#include "frontend/LevelSelectButton.h"
#include "frontend/LevelSetSelectButton.h"
#include "frontend/LoadingScreen.h"
#include "frontend/OnePurposeButtons.h"
#include "frontend/PopupAnimationManager.h"
#include "frontend/SceneController.h"
#include "frontend/SettingsButton.h"
#include "frontend/TitleCanvas.h"
#include "frontend/TitleFade.h"
#include "frontend/UIManager.h"
#include "platform/ComponentRegistry.h"

// Has to run on a registry before a scene or template that uses these names is loaded through it.
// A new front-end component needs its header included above and a line here, or data files cannot
// name it.
void RegisterFrontendComponents(engine::ComponentRegistry& registry)
{
    // The string is what data files contain and the template argument is what gets built. Renaming
    // a class therefore leaves its string alone, unless the files that use it are changed as well.
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<SceneController>("SceneController");
    registry.Register<HintBox>("HintBox");
    registry.Register<LevelSelectButton>("LevelSelectButton");
    registry.Register<LevelSetSelectButton>("LevelSetSelectButton");
    registry.Register<FrontEndButton>("FrontEndButton");
    registry.Register<ButtonClick>("ButtonClick");
    registry.Register<QuitButton>("QuitButton");
    registry.Register<ReturnToTitleButton>("ReturnToTitleButton");
    registry.Register<SkipLevelButton>("SkipLevelButton");
    registry.Register<BackButton>("BackButton");
    registry.Register<ButtonConnectionManager>("ButtonConnectionManager");
    registry.Register<PopupAnimationManager>("PopupAnimationManager");
    registry.Register<SettingsButton>("SettingsButton");
    registry.Register<TitleCanvas>("TitleCanvas");
    registry.Register<TitleFade>("TitleFade");
    registry.Register<UIManager>("UIManager");
    registry.Register<DebugMenu>("DebugMenu");
    registry.Register<Dropdown>("Dropdown");
}
