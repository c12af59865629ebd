/*
 * Evaluates a gradient one channel at a time, taking red, green and blue from the colour keys and
 * alpha from the alpha keys, so the two lists may differ in length and times.
 */
#include "economy/CosmeticGradient.h"

#include <algorithm>

namespace {

// Keys are few and sorted by the catalogue; a linear walk keeps this free of allocations.
template <typename Key, typename Get>
float Sample(const std::vector<Key>& keys, float time, float fallback, Get get)
{
    if (keys.empty())
        return fallback;
    if (time <= keys.front().time)
        return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after time ends the segment. Between keys at 0.2 and 0.6, time 0.3
        // gives t = 0.1 / 0.4 = 0.25.
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}

} // namespace

engine::Color CosmeticGradient::Evaluate(float time) const
{
    time = std::clamp(time, 0.0f, 1.0f);
    engine::Color c;
    c.r = Sample(colorKeys, time, 1.0f, [](const ColorKey& k) { return k.r; });
    c.g = Sample(colorKeys, time, 1.0f, [](const ColorKey& k) { return k.g; });
    c.b = Sample(colorKeys, time, 1.0f, [](const ColorKey& k) { return k.b; });
    // Without alpha keys the fallback of 1 makes the line opaque.
    c.a = Sample(alphaKeys, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}
