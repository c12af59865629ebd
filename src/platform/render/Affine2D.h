#pragma once

#include <cmath>

namespace engine {

// A 2D affine map: (x, y) → (a·x + c·y + tx, b·x + d·y + ty). Enough to carry a transform chain
// with rotation, mirroring and non-uniform scale down to the four corners of a sprite.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Translation · rotation (degrees, counter-clockwise) · scale.
    static Affine2D TRS(float x, float y, float degrees, float sx, float sy)
    {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    void Apply(float x, float y, float& outX, float& outY) const
    {
        outX = a * x + c * y + tx;
        outY = b * x + d * y + ty;
    }
    Affine2D operator*(const Affine2D& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Negative when the map mirrors (an odd number of flips along the chain).
    float determinant() const { return a * d - b * c; }
};

} // namespace engine
