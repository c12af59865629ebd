#pragma once

#include <SDL.h>

namespace engine {

// What an orthographic camera sees: a window onto the world centred on a point, halfHeight world
// units from the centre to the top edge, as wide as the output's aspect ratio makes it. Output
// pixels here have SDL's top-left origin; the engine's screen space (bottom-left origin) is
// converted by the camera.
struct OrthoView {
    float centerX = 0, centerY = 0;
    float halfHeight = 5;
    int pixelWidth = 540, pixelHeight = 960;

    float pixelsPerUnit() const { return halfHeight > 0 ? float(pixelHeight) / (2 * halfHeight) : 0.0f; }
    float halfWidth() const { return halfHeight * float(pixelWidth) / float(pixelHeight ? pixelHeight : 1); }

    SDL_FPoint WorldToPixel(float x, float y) const
    {
        const float ppu = pixelsPerUnit();
        return {(x - centerX) * ppu + pixelWidth * 0.5f, pixelHeight * 0.5f - (y - centerY) * ppu};
    }
    SDL_FPoint PixelToWorld(float px, float py) const
    {
        const float ppu = pixelsPerUnit();
        if (ppu == 0)
            return {centerX, centerY};
        return {(px - pixelWidth * 0.5f) / ppu + centerX, (pixelHeight * 0.5f - py) / ppu + centerY};
    }
};

} // namespace engine
