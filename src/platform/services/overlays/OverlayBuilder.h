#pragma once

#include "platform/Math.h"
#include "platform/render/TextRenderer.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Engine;
class GameObject;
class Image;
class Text;
class Transform;

// Builds the services' overlays in code, in one look: a dimmed backdrop, dark panels with an
// accent, white text, and buttons in the accent colour.
namespace OverlayBuilder {

inline constexpr Color BACKDROP{0, 0, 0, 0.7f};
inline constexpr Color PANEL{0.11f, 0.13f, 0.2f, 0.97f};
inline constexpr Color ACCENT{0.98f, 0.72f, 0.18f, 1};
inline constexpr Color TEXT{1, 1, 1, 1};
inline constexpr Color MUTED_TEXT{0.7f, 0.74f, 0.82f, 1};

// A screen canvas in the persistent scene (it survives scene loads), drawn over the game's own
// canvases, with a backdrop that swallows every press. Starts hidden.
GameObject& Canvas(Engine& engine, const std::string& name, int sortingOrder);

// An element spanning the given fractions of its parent, inset by `inset` canvas units.
GameObject& Element(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, float inset = 0);
Image& Panel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Color color);
Text& Label(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, const std::string& text,
            float fontSize, TextAlignment alignment, Color color = TEXT);
Button& TextButton(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                   const std::string& text, std::function<void()> onClick);

// Removes every child of `parent` (at the end of the frame, as destruction always happens).
void ClearChildren(Transform& parent);

} // namespace OverlayBuilder
} // namespace engine
