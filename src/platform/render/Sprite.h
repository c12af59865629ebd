#pragma once

#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture with the metrics that place it in the world: a whole image file or one
// entry of an atlas. Shared and immutable once loaded.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    SDL_Rect rect{0, 0, 0, 0}; // in texture pixels, top-left origin
    float pivotX = 0.5f;       // 0..1 across the rectangle, from the left
    float pivotY = 0.5f;       // 0..1 up the rectangle, from the bottom
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels (left, bottom, right, top): corners keep their size, edges
    // and middle stretch. All zero for a sprite that scales as a whole.
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    float worldWidth() const { return float(rect.w) / pixelsPerUnit; }
    float worldHeight() const { return float(rect.h) / pixelsPerUnit; }
    bool sliced() const { return borderLeft || borderBottom || borderRight || borderTop; }
};

} // namespace engine
