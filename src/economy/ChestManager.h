#pragma once

#include "economy/Chest.h"

#include <map>

class SaveState;

// The chest table and the record-side rules of an opening. The items of a chest are booked into
// the record the moment they are drawn, so an opening cut short (the program closing mid-reveal)
// keeps what it drew: new items are owned, and the refunds of duplicates wait in the owed balance,
// which the next load pays out. A reroll undoes exactly what the draw booked.
class ChestManager {
public:
    // BRONZE 50 coins for 1 item, SILVER 90 for 2, GOLD 150 for 4.
    static const std::map<ChestType, Chest>& Chests();
    // The row of a type; std::out_of_range naming "type" for a value outside the table.
    static const Chest& ChestOfType(ChestType type);
    // Whether the number names a row of the table (record and mission data can hold anything).
    static bool IsKnownChestType(int type);

    // `chest.contents` different item ids, one rarity drawn per slot; didOwnItems is left empty.
    static PurchasedChest GetChestContentsByChestType(const Chest& chest, bool hasChanceToRerollDuplicates);

    // Books each drawn id in order: it is added to the owned list even when already there; an
    // owned one adds its refund to the owed balance, a new one goes onto the unseen list.
    // Fills didOwnItems.
    static void BookChestContents(SaveState& record, PurchasedChest& chest);
    // Takes back what BookChestContents booked for this chest: one owned entry per item, the
    // refunds from the owed balance and the new items from the unseen list.
    static void UndoChestBooking(SaveState& record, const PurchasedChest& chest);
    // A claimed duplicate's refund moves from the owed balance to the spendable one (the latter
    // through the balance setter, so the label and the missions hear of it).
    static void PayOutRefund(SaveState& record, std::int32_t itemId);
};
