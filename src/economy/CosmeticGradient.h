#pragma once

#include "platform/Math.h"

#include <vector>

// A colour gradient along a line, as colour keys and alpha keys placed at times in [0, 1].
// Between keys the value is interpolated linearly; outside them the nearest key holds.
struct CosmeticGradient {
    struct ColorKey {
        float r, g, b;
        float time;
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float alpha;
        float time;
        bool operator==(const AlphaKey&) const = default;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    engine::Color Evaluate(float time) const;
    bool operator==(const CosmeticGradient&) const = default;
};
