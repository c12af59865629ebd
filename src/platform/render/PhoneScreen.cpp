#include "platform/render/PhoneScreen.h"

#include <algorithm>
#include <cmath>

namespace engine::PhoneScreen {

float NearestShape(SDL_Point surface)
{
    if (surface.x <= 0 || surface.y <= 0)
        return SHAPES[3];
    // Compared as logarithms, a shape twice as tall is as far off as one half as tall.
    const float shape = std::log(float(surface.y) / float(surface.x));
    return *std::min_element(std::begin(SHAPES), std::end(SHAPES), [shape](float a, float b) {
        return std::abs(std::log(a) - shape) < std::abs(std::log(b) - shape);
    });
}

SDL_Rect Fit(SDL_Point surface)
{
    if (surface.x <= 0 || surface.y <= 0)
        return {0, 0, std::max(surface.x, 0), std::max(surface.y, 0)};
    const float shape = NearestShape(surface);
    int w = surface.x;
    int h = int(std::lround(float(w) * shape));
    if (h > surface.y) {
        h = surface.y;
        w = std::min(surface.x, int(std::lround(float(h) / shape)));
    }
    return {(surface.x - w) / 2, (surface.y - h) / 2, w, h};
}

} // namespace engine::PhoneScreen
