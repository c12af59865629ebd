#include "economy/ChestManager.h"

#include "economy/CosmeticCatalogue.h"
#include "platform/Log.h"
#include "save/SaturatingMath.h"
#include "save/SaveState.h"

#include <algorithm>
#include <stdexcept>

const std::map<ChestType, Chest>& ChestManager::Chests()
{
    static const std::map<ChestType, Chest> table{
        {ChestType::BRONZE, {ChestType::BRONZE, 50, 1, "UI/Chests/red_chest"}},
        {ChestType::SILVER, {ChestType::SILVER, 90, 2, "UI/Chests/blue_chest"}},
        {ChestType::GOLD, {ChestType::GOLD, 150, 4, "UI/Chests/gold_chest"}},
    };
    return table;
}

const Chest& ChestManager::ChestOfType(ChestType type)
{
    const auto& table = Chests();
    const auto row = table.find(type);
    if (row == table.end())
        throw std::out_of_range("type");
    return row->second;
}

bool ChestManager::IsKnownChestType(int type) { return Chests().contains(static_cast<ChestType>(type)); }

PurchasedChest ChestManager::GetChestContentsByChestType(const Chest& chest, bool hasChanceToRerollDuplicates)
{
    PurchasedChest drawn;
    for (int slot = 0; slot < chest.contents; ++slot) {
        const CosmeticRarity rarity = CosmeticCatalogue::GetRandomCosmeticRarity();
        std::int32_t id = 0;
        do {
            id = CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(rarity, hasChanceToRerollDuplicates);
        } while (std::find(drawn.itemIds.begin(), drawn.itemIds.end(), id) != drawn.itemIds.end());
        drawn.itemIds.push_back(id);
    }
    return drawn;
}

namespace {

// The owed balance only ever holds refunds; a negative one (a record edited by hand) is no debt
// to pay off with the refunds of new chests, which would then never reach the player.
int OwedRefunds(const SaveState& record)
{
    const int owed = record.OwedCurrencyBalance();
    if (owed < 0)
        engine::Log::Warning("[ChestManager] Owed balance " + std::to_string(owed) + " is below zero; counted as 0");
    return std::max(0, owed);
}

} // namespace

void ChestManager::BookChestContents(SaveState& record, PurchasedChest& chest)
{
    chest.didOwnItems.clear();
    for (const std::int32_t id : chest.itemIds) {
        const bool owned = record.DoesOwnCosmeticItem(id);
        chest.didOwnItems.push_back(owned);
        record.AddCosmeticItemToInventory(id);
        if (owned)
            record.SetOwedCurrencyBalance(
                SaturatingAdd(OwedRefunds(record), CosmeticCatalogue::GetItemRefundAmountById(id)));
        else
            record.AddCosmeticItemToUnseenItems(id);
    }
}

namespace {

// The owed balance only ever holds refunds booked by openings; taking one back can never need
// more than is there, unless the record was replaced mid-opening (a cloud load), and then a
// negative debt must not be carried into the next load. Answers what was actually taken.
int TakeFromOwed(SaveState& record, int amount)
{
    const int owed = OwedRefunds(record);
    const int taken = std::min(owed, amount);
    if (taken < amount)
        engine::Log::Warning("[ChestManager] Owed balance " + std::to_string(owed) + " is short of the refund " +
                             std::to_string(amount));
    record.SetOwedCurrencyBalance(owed - taken);
    return taken;
}

} // namespace

void ChestManager::UndoChestBooking(SaveState& record, const PurchasedChest& chest)
{
    for (std::size_t i = 0; i < chest.itemIds.size(); ++i) {
        const std::int32_t id = chest.itemIds[i];
        record.RemoveCosmeticItemFromInventory(id);
        if (chest.DidOwn(i))
            TakeFromOwed(record, CosmeticCatalogue::GetItemRefundAmountById(id));
        else
            record.RemoveCosmeticItemFromUnseenItems(id);
    }
}

void ChestManager::PayOutRefund(SaveState& record, std::int32_t itemId)
{
    // Only what is still owed is paid: a refund already settled by a load is not paid twice.
    const int paid = TakeFromOwed(record, CosmeticCatalogue::GetItemRefundAmountById(itemId));
    record.SetCurrencyBalance(SaturatingAdd(record.CurrencyBalance(), paid));
}
