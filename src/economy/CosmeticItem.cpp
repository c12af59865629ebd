/*
 * Fills a catalogue row from its constructor arguments, leaving ItemName empty.
 */
#include "economy/CosmeticItem.h"

#include <utility>

// Both strings are taken by value and moved in, so temporaries are not copied.
CosmeticItem::CosmeticItem(std::int32_t itemId, CosmeticType type, CosmeticRarity rarity, CosmeticItemSource source,
                           bool isDefaultItem, std::string previewName, std::string resourceName)
    : itemId(itemId), Type(type), Rarity(rarity), Source(source), IsDefaultItem(isDefaultItem),
      PreviewName(std::move(previewName)), ResourceName(std::move(resourceName))
{}

std::string CosmeticItem::ToString() const { return std::to_string(itemId); }
