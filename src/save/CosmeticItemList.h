#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Ids of cosmetic items in the order they were added; an id may stand more than once (a chest
// adds what it yields even when the player owns it already).
struct CosmeticItemList {
    std::vector<std::int32_t> itemIds;

    bool Contains(std::int32_t id) const;
    // Takes out the first occurrence; false when the id is not there.
    bool RemoveFirst(std::int32_t id);
    // Every id followed by ", ", the last one included.
    std::string ToString() const;

    bool operator==(const CosmeticItemList&) const = default;
};
