#pragma once

namespace engine {

class ComponentRegistry;

// RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button, InputBlocker,
// VerticalLayoutGroup, HorizontalLayoutGroup, GridLayoutGroup, ScrollRect, UiShowcaseController.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace engine
