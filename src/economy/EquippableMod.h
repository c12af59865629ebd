#pragma once

#include "shared/EquippableModType.h"

#include <string>

// One gear mod of the catalogue. Name is the asset name ("Customization/Mods/" + Name is its
// icon); CoinUnlockCost is 0 for the mods every player has from the start.
struct EquippableMod {
    EquippableModType Type = EquippableModType::DOUBLE_COINS;
    std::string Name;
    int CoinUnlockCost = 0;

    int ID() const { return static_cast<int>(Type); }
};
