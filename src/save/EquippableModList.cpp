/*
 * Searches ModIds from the front for the number behind the enum value, so a mod held twice needs
 * two removals to disappear.
 */
#include "save/EquippableModList.h"

#include <algorithm>

bool EquippableModList::Contains(EquippableModType type) const
{
    return std::find(ModIds.begin(), ModIds.end(), static_cast<std::int32_t>(type)) != ModIds.end();
}

bool EquippableModList::RemoveFirst(EquippableModType type)
{
    auto it = std::find(ModIds.begin(), ModIds.end(), static_cast<std::int32_t>(type));
    if (it == ModIds.end())
        return false;
    ModIds.erase(it);
    return true;
}
