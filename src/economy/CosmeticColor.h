#pragma once

#include <vector>

// Linear RGBA with components in [0, 1]: the rarity colours and the trail colours of the catalogue.
struct CosmeticColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const CosmeticColor&) const = default;
};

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

    CosmeticColor Evaluate(float time) const;
    bool operator==(const CosmeticGradient&) const = default;
};
