#pragma once

#include "economy/EquippableMod.h"

#include <string>
#include <vector>

// Every gear mod, in the order of the gear screen's buttons.
class EquippableModCatalogue {
public:
    static const std::vector<EquippableMod>& EquippableMods();
    // The row of a type, or null for a number the catalogue does not hold (old or newer records).
    static const EquippableMod* Find(int type);
    static const EquippableMod* Find(EquippableModType type) { return Find(static_cast<int>(type)); }
    // The enumeration's own name ("MONKEY_ATTACKER"), for logs and analytics.
    static std::string TypeName(EquippableModType type);
};
