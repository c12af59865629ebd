/*
 * Assembles overlay UI from a few stacked helpers, each creating game objects under a given
 * parent. Canvas makes the root, Element places a rectangle by its anchors, and Panel, Label and
 * TextButton add a component and the common style on top of that. The returned references point
 * into the created objects, so callers may use them only while those objects live.
 */
#include "platform/services/overlays/OverlayBuilder.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::OverlayBuilder {

GameObject& Canvas(Engine& engine, const std::string& name, int sortingOrder)
{
    GameObject& root = engine.world().Create(name, &engine.scenes().persistentScene());
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
    // Qualified, because plain Canvas names this function here.
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    GameObject& backdrop = Element("Backdrop", root.transform(), {0, 0}, {1, 1});
    backdrop.AddComponent<InputBlocker>().color = BACKDROP;
    // Hidden until the owner activates it, so callers can fill the canvas first.
    root.SetActive(false);
    return root;
}

GameObject& Element(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, float inset)
{
    GameObject& object = CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // The size delta counts both sides together: an inset of 10 makes the rectangle 20 units
    // smaller than its anchors on each axis, and 0 fills them exactly.
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return object;
}

Image& Panel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Color color)
{
    auto& image = Element(name, parent, anchorMin, anchorMax).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, const std::string& text,
            float fontSize, TextAlignment alignment, Color color)
{
    auto& label = Element(name, parent, anchorMin, anchorMax).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    label.richText = false; // outside text (card texts, player names) is shown as it is
    // A button's label covers its whole face, so a label that took presses would stand between the
    // player and the button.
    label.raycastTarget = false;
    return label;
}

Button& TextButton(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                   const std::string& text, std::function<void()> onClick)
{
    Image& face = Panel(name, parent, anchorMin, anchorMax, ACCENT);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    Text& label = Label("Label", face.transform(), {0, 0}, {1, 1}, text, 48, TextAlignment::MiddleCenter, PANEL);
    label.bold = true;
    return button;
}

void ClearChildren(Transform& parent)
{
    // A copy, so the walk does not depend on the parent's own list while its children are being
    // destroyed.
    const std::vector<Transform*> children = parent.children();
    for (Transform* child : children)
        Destroy(child->gameObject());
}

} // namespace engine::OverlayBuilder
