#include "platform/Random.h"

namespace engine {
namespace {
std::mt19937 g_generator{12345u};
}

void Random::Seed(std::uint32_t seed) { g_generator.seed(seed); }

std::mt19937& Random::Generator() { return g_generator; }

float Random::Value()
{
    // 2^24 + 1 equally likely steps so that exactly 1.0 can come out.
    constexpr std::uint32_t steps = (1u << 24);
    std::uniform_int_distribution<std::uint32_t> d(0, steps);
    return static_cast<float>(d(g_generator)) / static_cast<float>(steps);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(g_generator);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

double Random::NextDouble()
{
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(g_generator);
}

} // namespace engine
