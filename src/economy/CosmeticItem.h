#pragma once

#include "shared/CosmeticEnums.h"

#include <cstdint>
#include <string>

// One row of the cosmetic catalogue. Rows are built once with the catalogue and never change;
// callers hold them by const reference and downcast by `Type` (to Skin or PlayerEffect).
class CosmeticItem {
public:
    CosmeticItem(std::int32_t itemId, CosmeticType type, CosmeticRarity rarity, CosmeticItemSource source,
                 bool isDefaultItem, std::string previewName, std::string resourceName);
    virtual ~CosmeticItem() = default;

    CosmeticItem(const CosmeticItem&) = delete;
    CosmeticItem& operator=(const CosmeticItem&) = delete;

    // The id in decimal.
    virtual std::string ToString() const;

    std::int32_t itemId;
    CosmeticType Type;
    CosmeticRarity Rarity;
    CosmeticItemSource Source;
    // Only the four starting items; they are never drawn at random.
    bool IsDefaultItem;
    // Stays empty: the shown name comes from the localization key "item_name_text_" + id.
    std::string ItemName;
    // Resource path of the preview sprite.
    std::string PreviewName;
    // Name of the item's assets under its type's resource folder; empty for "no accessory".
    std::string ResourceName;
};
