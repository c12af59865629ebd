#pragma once

#include "platform/render/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasRenderMode, {{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                {CanvasRenderMode::WorldSpace, "WorldSpace"}})

// The root of a UI tree. An overlay canvas covers the screen (scaled by a CanvasScaler on the same
// object) and is drawn in the GUI pass over the world, canvases with a higher sortingOrder over
// lower ones, and hit by the pointer top-most first. A world-space canvas is a rectangle in the
// world (its RectTransform in world units times the object's scale), drawn among the sprites by
// its sorting layer and order; the pointer does not hit it.
class Canvas : public ComponentOf<Canvas, Renderer> {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

    void DescribeFields(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawWorld(const WorldDrawContext& ctx) override;

    // Canvas units per output pixel inverse: pixels per canvas unit on screen.
    float ScaleFactor() const;
    // The canvas's extent in its own units (the screen divided by the scale, for overlays).
    Vector2 size() const;
};

} // namespace engine
