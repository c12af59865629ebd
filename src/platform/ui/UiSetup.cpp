/*
 * Enters the UI component types into the ComponentRegistry it is given, each under a text name,
 * and keeps no state of its own.
 */
#include "platform/ui/UiSetup.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShowcaseController.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry)
{
    // Each string repeats the name of the type beside it, but the compiler does not check that
    // they match, so a misspelt name still builds. When renaming a class, decide separately
    // whether its string should change. Text is listed while its base class Graphic is not.
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<InputBlocker>("InputBlocker");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<UiShowcaseController>("UiShowcaseController");
}

} // namespace engine
