/*
 * Builds the cosmetic item tables on first use and answers lookups, prices, refunds, colours and
 * random draws. Get holds the single Tables object; the lookups and the draws read its prepared id
 * lists, and nothing changes it afterwards. A draw by rarity picks an id, then ReRoll and the
 * OwnedSet decide whether to keep it or go round again, perhaps at a new rarity. The forms without
 * an owned list fetch it through OwnedItemsOfRecord and call the others.
 */
#include "economy/CosmeticCatalogue.h"

#include "economy/CosmeticCatalogueRows.h"
#include "economy/KeyNotFoundError.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "save/DataManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

struct CosmeticCatalogue::Tables {
    // Owns the items; allItems and byId point at the heap objects, so rows must keep them for as
    // long as Tables lives.
    std::vector<std::unique_ptr<CosmeticItem>> rows;
    std::vector<const CosmeticItem*> allItems;
    std::unordered_map<std::int32_t, const CosmeticItem*> byId;
    std::map<CosmeticRarity, int> itemRefundAmounts;
    // Built once so the draws do not rebuild them; each keeps catalogue order.
    std::map<CosmeticRarity, std::vector<std::int32_t>> idsOfRarity;
    // Leaves out default items but keeps missions rows, so idsOfRarity can hold ids that no draw
    // returns.
    std::map<CosmeticRarity, std::vector<std::int32_t>> drawableIdsOfRarity;
    std::map<CosmeticType, std::vector<std::int32_t>> drawableIdsOfType;

    Tables() : rows(BuildCosmeticCatalogueRows())
    {
        allItems.reserve(rows.size());
        for (const auto& row : rows) {
            allItems.push_back(row.get());
            // emplace keeps the first row if an id occurs twice, while the id lists would hold
            // both entries.
            byId.emplace(row->itemId, row.get());
            idsOfRarity[row->Rarity].push_back(row->itemId);
            if (!row->IsDefaultItem) {
                drawableIdsOfRarity[row->Rarity].push_back(row->itemId);
                drawableIdsOfType[row->Type].push_back(row->itemId);
            }
        }
        // Not a fixed share of the price: HERO gives back 10 of 100, ETHEREAL 150 of 1200 and
        // TRANSCENDENT 150 of 2500.
        itemRefundAmounts = {
            {CosmeticRarity::HERO, 10},      {CosmeticRarity::MYTHICAL, 25},      {CosmeticRarity::LEGENDARY, 50},
            {CosmeticRarity::ETHEREAL, 150}, {CosmeticRarity::TRANSCENDENT, 150},
        };
    }
};

namespace {

void LogUnrecognizedRarity(CosmeticRarity rarity)
{
    engine::Log::Error("Unrecognized rarity: " + std::to_string(static_cast<int>(rarity)));
}

template <typename Key>
const std::vector<std::int32_t>& IdsFor(const std::map<Key, std::vector<std::int32_t>>& table, Key key)
{
    static const std::vector<std::int32_t> none;
    auto it = table.find(key);
    return it == table.end() ? none : it->second;
}

// A value outside the enumeration has no candidates: a caller's fault, not a draw to make.
std::int32_t PickUniformly(const std::vector<std::int32_t>& candidates, const char* parameter)
{
    if (candidates.empty())
        throw std::out_of_range(parameter);
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

} // namespace

// The owned list as the draws ask it: membership by binary search, and the entry count with
// repeats (which the collection quotient counts).
class CosmeticCatalogue::OwnedSet {
public:
    // The count comes from the list as given, before repeats go: {5, 3, 3} leaves ids_ as {3, 5}
    // and entries_ at 3.
    explicit OwnedSet(const OwnedIds& owned) : ids_(owned), entries_(owned.size())
    {
        std::sort(ids_.begin(), ids_.end());
        ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    }
    bool Has(std::int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }
    std::size_t entries() const { return entries_; }

private:
    OwnedIds ids_;
    std::size_t entries_;
};

const CosmeticCatalogue::Tables& CosmeticCatalogue::Get()
{
    // Built on the first call and kept until the program ends, so item pointers and references
    // handed out stay valid meanwhile.
    static const Tables tables;
    return tables;
}

const CosmeticItem* CosmeticCatalogue::FindItem(std::int32_t itemId)
{
    const auto& byId = Get().byId;
    auto it = byId.find(itemId);
    return it == byId.end() ? nullptr : it->second;
}

const CosmeticItem& CosmeticCatalogue::GetItemFromId(std::int32_t itemId)
{
    if (const CosmeticItem* item = FindItem(itemId))
        return *item;
    throw KeyNotFoundError(std::to_string(itemId));
}

const std::vector<const CosmeticItem*>& CosmeticCatalogue::AllItems() { return Get().allItems; }

std::size_t CosmeticCatalogue::ItemCount() { return Get().allItems.size(); }

std::vector<std::int32_t> CosmeticCatalogue::GetItemsOfType(CosmeticType type)
{
    std::vector<std::int32_t> ids;
    for (const CosmeticItem* item : AllItems())
        if (item->Type == type)
            ids.push_back(item->itemId);
    return ids;
}

int CosmeticCatalogue::ItemCostForRarity(CosmeticRarity rarity)
{
    switch (rarity) {
    case CosmeticRarity::HERO: return HERO_ITEM_COST;
    case CosmeticRarity::MYTHICAL: return MYTHICAL_ITEM_COST;
    case CosmeticRarity::LEGENDARY: return LEGENDARY_ITEM_COST;
    case CosmeticRarity::ETHEREAL: return ETHEREAL_ITEM_COST;
    case CosmeticRarity::TRANSCENDENT: return TRANSCENDENT_ITEM_COST;
    }
    LogUnrecognizedRarity(rarity);
    return UNKNOWN_RARITY_COST;
}

const std::map<CosmeticRarity, int>& CosmeticCatalogue::itemRefundAmounts() { return Get().itemRefundAmounts; }

int CosmeticCatalogue::GetItemRefundAmountById(std::int32_t itemId)
{
    // An unknown id throws KeyNotFoundError from the lookup; a rarity without a refund entry
    // throws std::out_of_range from at().
    return itemRefundAmounts().at(GetItemFromId(itemId).Rarity);
}

engine::Color CosmeticCatalogue::ColorForRarity(CosmeticRarity rarity)
{
    switch (rarity) {
    case CosmeticRarity::HERO: return COLOR_HEROIC;
    case CosmeticRarity::MYTHICAL: return COLOR_MYTHICAL;
    case CosmeticRarity::LEGENDARY: return COLOR_LEGENDARY;
    case CosmeticRarity::ETHEREAL: return COLOR_ETHEREAL;
    case CosmeticRarity::TRANSCENDENT: return COLOR_TRANSCENDENT;
    }
    LogUnrecognizedRarity(rarity);
    return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

CosmeticRarity CosmeticCatalogue::GetRandomCosmeticRarity()
{
    // The thresholds are doubles on purpose: a float draw of exactly 0.97f lies above 0.97.
    double u = engine::Random::Value();
    // Tested from the top down, so each test needs just its lower bound: 0.95 fails the first,
    // passes 0.89 and gives LEGENDARY. TRANSCENDENT is never returned.
    if (u > 0.97)
        return CosmeticRarity::ETHEREAL;
    if (u > 0.89)
        return CosmeticRarity::LEGENDARY;
    if (u > 0.62)
        return CosmeticRarity::MYTHICAL;
    return CosmeticRarity::HERO;
}

std::int32_t CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity rarity, bool rerollDuplicates,
                                                                const OwnedIds& ownedIds)
{
    const OwnedSet owned(ownedIds);
    for (;;) {
        std::int32_t result = PickUniformly(IdsFor(Get().drawableIdsOfRarity, rarity), "rarity");
        if (!rerollDuplicates)
            return result;
        // Decided before looking at ownership, so the draw consumes the same randomness either way.
        if (!ReRoll(rarity, owned))
            return result;
        // With at least as many entries as catalogue rows, repeats counted, the draw is kept
        // without looking for an unowned item.
        if (owned.entries() >= ItemCount())
            return result;
        if (!owned.Has(result))
            return result;
        // A rarity owned in full can yield nothing new, so the next round draws at a fresh rarity;
        // otherwise it tries the same one. ReRoll can refuse a further round each time, which is
        // what ends the loop when the draws keep hitting owned items.
        if (OwnsAll(rarity, owned))
            rarity = GetRandomCosmeticRarity();
    }
}

bool CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity rarity, const OwnedIds& owned)
{
    return OwnsAll(rarity, OwnedSet(owned));
}

bool CosmeticCatalogue::OwnsAll(CosmeticRarity rarity, const OwnedSet& owned)
{
    // Reads the full list, so an unowned default item keeps this false even when the drawable ones
    // are all owned. A rarity with no rows counts as owned.
    for (std::int32_t id : IdsFor(Get().idsOfRarity, rarity))
        if (!owned.Has(id))
            return false;
    return true;
}

bool CosmeticCatalogue::ReRollItemOfRarity(CosmeticRarity rarity, const OwnedIds& owned)
{
    return ReRoll(rarity, OwnedSet(owned));
}

// A weighted coin toss that does not check whether the drawn item is owned; the caller does that.
bool CosmeticCatalogue::ReRoll(CosmeticRarity rarity, const OwnedSet& owned)
{
    float base = 0.0f;
    switch (rarity) {
    case CosmeticRarity::HERO:
    case CosmeticRarity::MYTHICAL: base = OwnsAll(rarity, owned) ? 0.8784f : 0.72f; break;
    case CosmeticRarity::LEGENDARY: base = 0.8f; break;
    case CosmeticRarity::ETHEREAL: base = 0.88f; break;
    default: throw std::out_of_range("rarity");
    }
    // Whole-number division: the bonus only goes once the owned list is as long as the catalogue.
    float quotient = static_cast<float>(owned.entries() / ItemCount());
    float bonus = std::clamp(0.2f - quotient, 0.0f, 1.0f);
    // While the owned list is shorter than the catalogue the bonus is 0.2. HERO not fully owned
    // then gives about 0.72 + 0.2 - 0.02 = 0.90; fully owned, the sum is capped at 1 and gives
    // 0.98. The subtraction comes after the clamp, so some chance of keeping a duplicate remains.
    float p = std::clamp(base + bonus, 0.0f, 1.0f) - 0.02f;
    return p > engine::Random::Value();
}

std::int32_t CosmeticCatalogue::GetRandomCosmeticItemIdByType(CosmeticType type)
{
    return PickUniformly(IdsFor(Get().drawableIdsOfType, type), "type");
}

const CosmeticCatalogue::OwnedIds& CosmeticCatalogue::OwnedItemsOfRecord()
{
    static const OwnedIds none;
    const SaveState& record = DataManager::instance().saveState;
    // Data() is tested first because it is null before the first load; with the empty list each
    // item then counts as unowned.
    return record.Data() ? record.OwnedCosmeticItems().itemIds : none;
}

std::int32_t CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(CosmeticRarity rarity, bool rerollDuplicates)
{
    return GetRandomCosmeticItemIdByRarity(rarity, rerollDuplicates, OwnedItemsOfRecord());
}

bool CosmeticCatalogue::OwnsAllItemsOfRarity(CosmeticRarity rarity)
{
    return OwnsAllItemsOfRarity(rarity, OwnedItemsOfRecord());
}

bool CosmeticCatalogue::ReRollItemOfRarity(CosmeticRarity rarity)
{
    return ReRollItemOfRarity(rarity, OwnedItemsOfRecord());
}
