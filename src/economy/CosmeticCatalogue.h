#pragma once

#include "economy/CosmeticItem.h"
#include "platform/Math.h"
#include "shared/CosmeticEnums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// The compiled-in list of every cosmetic item, the per-rarity price, refund and colour tables, and
// the random draws of chests. Rows keep the catalogue order everywhere: it is the browser's display
// order and the order random indexes are taken over. Main thread only; read-only once built.
//
// The draws that steer by what the player owns read the owned list of the saved record; each also
// comes in a form that takes the owned list, which the record-reading form calls.
class CosmeticCatalogue {
public:
    static constexpr int HERO_ITEM_COST = 100;
    static constexpr int MYTHICAL_ITEM_COST = 250;
    static constexpr int LEGENDARY_ITEM_COST = 600;
    static constexpr int ETHEREAL_ITEM_COST = 1200;
    static constexpr int TRANSCENDENT_ITEM_COST = 2500;
    // What an unknown rarity costs: more than anyone has, so nothing is sold by mistake.
    static constexpr int UNKNOWN_RARITY_COST = 99999;

    static constexpr engine::Color COLOR_HEROIC{0.6f, 0.75f, 1.0f, 1.0f};
    static constexpr engine::Color COLOR_MYTHICAL{0.7f, 1.0f, 0.7f, 1.0f};
    static constexpr engine::Color COLOR_LEGENDARY{1.0f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color COLOR_ETHEREAL{1.0f, 0.5f, 1.0f, 1.0f};
    static constexpr engine::Color COLOR_TRANSCENDENT{0.9f, 0.9f, 0.9f, 1.0f};

    using OwnedIds = std::vector<std::int32_t>;

    // The item with that id; throws KeyNotFoundError whose message is the id in decimal.
    static const CosmeticItem& GetItemFromId(std::int32_t itemId);
    // The item with that id, or null: for callers that treat a missing id as normal.
    static const CosmeticItem* FindItem(std::int32_t itemId);

    // Every row, in catalogue order.
    static const std::vector<const CosmeticItem*>& AllItems();
    static std::size_t ItemCount();
    // Ids of that type in catalogue order, default items included.
    static std::vector<std::int32_t> GetItemsOfType(CosmeticType type);

    static int ItemCostForRarity(CosmeticRarity rarity);
    static int GetItemRefundAmountById(std::int32_t itemId);
    static engine::Color ColorForRarity(CosmeticRarity rarity);
    static const std::map<CosmeticRarity, int>& itemRefundAmounts();

    // A rarity for a chest slot: about 62 % hero, 27 % mythical, 8 % legendary, 3 % ethereal.
    static CosmeticRarity GetRandomCosmeticRarity();

    // An item id of the rarity; with rerollDuplicates the draw steers away from owned items.
    static std::int32_t GetRandomCosmeticItemIdByRarity(CosmeticRarity rarity, bool rerollDuplicates);
    static std::int32_t GetRandomCosmeticItemIdByRarity(CosmeticRarity rarity, bool rerollDuplicates,
                                                        const OwnedIds& owned);

    // Every row of the rarity, default and missions-only rows included, is owned.
    static bool OwnsAllItemsOfRarity(CosmeticRarity rarity);
    static bool OwnsAllItemsOfRarity(CosmeticRarity rarity, const OwnedIds& owned);

    // Whether a drawn duplicate is drawn again; throws std::out_of_range naming "rarity" for
    // TRANSCENDENT and values outside the enumeration.
    static bool ReRollItemOfRarity(CosmeticRarity rarity);
    static bool ReRollItemOfRarity(CosmeticRarity rarity, const OwnedIds& owned);

    // A uniformly random non-default item of the type, of any rarity and source.
    static std::int32_t GetRandomCosmeticItemIdByType(CosmeticType type);

private:
    struct Tables;
    class OwnedSet;
    static bool OwnsAll(CosmeticRarity rarity, const OwnedSet& owned);
    static bool ReRoll(CosmeticRarity rarity, const OwnedSet& owned);
    static const Tables& Get();
    // The one place the catalogue reads the saved record: its owned list (empty before the
    // first load).
    static const OwnedIds& OwnedItemsOfRecord();
};
