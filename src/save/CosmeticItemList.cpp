/*
 * Searches the ids from the front and keeps the order of the rest: with 5, 7, 5, RemoveFirst(5)
 * leaves 7, 5, and Contains(5) still holds.
 */
#include "save/CosmeticItemList.h"

#include <algorithm>

bool CosmeticItemList::Contains(std::int32_t id) const
{
    return std::find(itemIds.begin(), itemIds.end(), id) != itemIds.end();
}

bool CosmeticItemList::RemoveFirst(std::int32_t id)
{
    auto it = std::find(itemIds.begin(), itemIds.end(), id);
    if (it == itemIds.end())
        return false;
    itemIds.erase(it);
    return true;
}

std::string CosmeticItemList::ToString() const
{
    std::string text;
    for (std::int32_t id : itemIds) {
        text += std::to_string(id);
        text += ", ";
    }
    return text;
}
