#pragma once

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Subsystem.h"
#include "platform/ui/UiDrawContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class ScrollRect;

// The retained UI: lays canvases out, draws the overlay ones in the GUI pass and turns the
// pointer into button clicks and scroll drags after Update. Hits are tested top-most first (the
// highest sortingOrder canvas, the last-drawn element), so a press on a button is a press on
// that button only; the game asks IsPointerOverUI() before treating a press as its own.
class UiSystem final : public Subsystem {
public:
    // What the pointer is over: the graphic that stopped it and the handlers above that graphic.
    struct Hit {
        Graphic* graphic = nullptr;
        Button* button = nullptr;
        ScrollRect* scroll = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };

    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Screen points are pixels with the origin at the bottom-left, as input reports them.
    Hit Raycast(Vector2 screen);
    bool IsPointerOverUI();
    // Where a tap on the UI object at `path` (names from a scene root down, '/' between them)
    // lands: the centre of its rectangle in screen pixels, or why there is nowhere to tap.
    struct TapTarget {
        Vector2 screen{};
        std::string error; // empty when the object is there and shown
    };
    TapTarget FindTapTarget(std::string_view path);
    TapTarget TapTargetOf(GameObject& object);

    // The button held down by the pointer right now, if any.
    const Button* pressedButton() const;

    // Computes every rectangle of the canvas, layout groups included.
    void LayOut(Canvas& canvas);
    void LayOutAll();
    // Draws the canvas's elements in order (parents under children, siblings in order).
    void DrawCanvas(Canvas& canvas, const UiDrawContext& ctx);

    void OnPhase(FramePhase phase) override;

    // Pointer travel (pixels) after which a press on a scroll view becomes a drag.
    static constexpr float kDragThreshold = 12.0f;

private:
    void LayOutNode(GameObject& object, const Rect& parent, float parentScale, const Rect& root);
    void DrawNode(GameObject& object, const Rect& parent, UiDrawContext ctx, const SDL_Rect* clip);
    Hit HitNode(GameObject& object, const Rect& parent, Vector2 p);
    void HandlePointer();
    void DrawOverlays();
    std::vector<Canvas*> OverlaysBackToFront() const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    Handle<Button> pressed_;
    Handle<ScrollRect> scroll_;
    Vector2 pressPosition_{};
    Vector2 lastPosition_{};
    bool dragging_ = false;
};

} // namespace engine
