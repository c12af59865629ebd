#pragma once

#include <cstdint>

// The starting items every new record owns; the only rows marked as default items.
struct BasicCosmetics {
    static constexpr std::int32_t DEFAULT_SKIN = 100;
    static constexpr std::int32_t FEMALE_SKIN = 101;
    static constexpr std::int32_t NO_ACCESSORY = 200;
    static constexpr std::int32_t DEFAULT_PLAYER_EFFECT = 300;
};
