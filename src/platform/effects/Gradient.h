#pragma once

#include "platform/Math.h"

#include <string>
#include <vector>

namespace engine {

class Fields;

struct GradientColorKey {
    Color color; // its alpha is ignored: alpha has keys of its own
    float time = 0;
    void DescribeFields(Fields& f);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    void DescribeFields(Fields& f);
};

// Colour along a line or over a particle's life: colour keys and alpha keys, each blended
// between its neighbours (or held until the next key in "Fixed" mode) and held beyond the ends.
// No keys at all reads as opaque white.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    std::string mode = "Blend"; // or "Fixed"

    void DescribeFields(Fields& f);

    // t in 0..1.
    Color Evaluate(float t) const;

    // One colour all along, fading from startAlpha to endAlpha: the player's trail effects.
    static Gradient Fade(Color color, float startAlpha, float endAlpha);
    static Gradient Constant(Color color) { return Fade(color, color.a, color.a); }
};

} // namespace engine
