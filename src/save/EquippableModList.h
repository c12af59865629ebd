#pragma once

#include "shared/EquippableModType.h"

#include <cstdint>
#include <vector>

// Gear mods by their EquippableModType number, in the order they were added.
struct EquippableModList {
    std::vector<std::int32_t> ModIds;

    bool Contains(EquippableModType type) const;
    // Takes out the first occurrence; false when the mod is not there.
    bool RemoveFirst(EquippableModType type);

    bool operator==(const EquippableModList&) const = default;
};
