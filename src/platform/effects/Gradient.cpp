/*
 * Samples colour keys and alpha keys separately at one point in 0..1 and joins the results. Both
 * lists go through Blend, which scans them in full, so the keys need no sorting, and an empty list
 * leaves its part of opaque white.
 */
#include "platform/effects/Gradient.h"

#include "platform/Fields.h"

#include <algorithm>

namespace engine {

void GradientColorKey::DescribeFields(Fields& f)
{
    f("color", color);
    f("time", time);
}

void GradientAlphaKey::DescribeFields(Fields& f)
{
    f("alpha", alpha);
    f("time", time);
}

void Gradient::DescribeFields(Fields& f)
{
    f("colorKeys", colorKeys);
    f("alphaKeys", alphaKeys);
    f("mode", mode);
}

namespace {

// The blend of the two keys around t, keys given in any order. `value` reads a key's value into
// an array of N floats.
template <typename Key, std::size_t N, typename Read>
std::array<float, N> Blend(const std::vector<Key>& keys, float t, bool fixed, Read value)
{
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        // Of keys sharing a time, before takes the last listed and after the first. With A and
        // then B at 0.5, values lead up to A, and at 0.5 itself the result jumps to B.
        if (k.time <= t && (!before || k.time >= before->time))
            before = &k;
        if (k.time >= t && (!after || k.time < after->time))
            after = &k;
    }
    // The caller must pass at least one key: with none before t, after is taken to exist.
    if (!before)
        return value(*after);
    if (!after || fixed || after->time <= before->time)
        return value(*before);
    // Keys at 0.25 and 0.75 with t at 0.35 give u = 0.2.
    const float u = (t - before->time) / (after->time - before->time);
    std::array<float, N> a = value(*before), b = value(*after);
    for (std::size_t i = 0; i < N; ++i)
        a[i] += (b[i] - a[i]) * u;
    return a;
}

} // namespace

Color Gradient::Evaluate(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    const bool fixed = mode == "Fixed";
    Color out = Color::white();
    if (!colorKeys.empty()) {
        auto rgb = Blend<GradientColorKey, 3>(colorKeys, t, fixed, [](const GradientColorKey& k) {
            return std::array<float, 3>{k.color.r, k.color.g, k.color.b};
        });
        out = {rgb[0], rgb[1], rgb[2], 1.0f};
    }
    if (!alphaKeys.empty())
        out.a = Blend<GradientAlphaKey, 1>(alphaKeys, t, fixed,
                                           [](const GradientAlphaKey& k) { return std::array<float, 1>{k.alpha}; })[0];
    return out;
}

Gradient Gradient::Fade(Color color, float startAlpha, float endAlpha)
{
    Gradient g;
    g.colorKeys = {{color, 0.0f}};
    g.alphaKeys = {{startAlpha, 0.0f}, {endAlpha, 1.0f}};
    return g;
}

} // namespace engine
