/*
 * Converts between float colours on a 0 to 1 scale and SDL's byte colours, and multiplies colours
 * channel by channel.
 */
#pragma once

#include "platform/Math.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Clamping comes before rounding: 0.5 gives 128, and 1.2 gives 255.
inline Uint8 ToByte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline SDL_Color ToSdlColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
inline Color FromSdlColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
inline Color Multiply(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

} // namespace engine
