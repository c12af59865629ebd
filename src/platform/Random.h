#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable generator every game rule draws from, so that a seed replays a whole run.
class Random {
public:
    static void Seed(std::uint32_t seed);

    // Uniform float in [0, 1], both ends possible.
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform double in [0, 1); for the draws that must be made in double precision.
    static double NextDouble();

    static std::mt19937& Generator();
};

} // namespace engine
