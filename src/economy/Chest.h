#pragma once

#include "shared/ChestType.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the chest table: what a chest of a type costs, how many items it holds and the
// template of the chest object shown while it opens.
struct Chest {
    ChestType type = ChestType::BRONZE;
    int cost = 0;
    int contents = 0;
    std::string templatePath;
};

// The drawn contents of one opening, in draw order. didOwnItems[i] tells whether the player
// already owned itemIds[i] when the chest was drawn, which makes that item a coin refund.
struct PurchasedChest {
    std::vector<std::int32_t> itemIds;
    std::vector<bool> didOwnItems;

    bool DidOwn(std::size_t index) const { return index < didOwnItems.size() && didOwnItems[index]; }
};
