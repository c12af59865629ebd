/*
 * Checks the rules for drawing, booking, undoing and refunding chests directly on the save record,
 * with no screen involved. Each test starts from a default record, draws or hand-builds a
 * PurchasedChest, passes it through ChestManager and compares the record before and after as
 * Snapshots. Booking comes first in that path: it fills didOwnItems and adds refunds to the owed
 * balance, which a later payout moves into the spendable balance or an undo takes back.
 */
#include "economy/ChestManager.h"
#include "economy/CosmeticCatalogue.h"
#include "platform/Random.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

// Multisets ignore the order of the ids but keep repeats, so a second copy of an owned item still
// makes two snapshots differ.
struct Snapshot {
    std::multiset<int> owned, unseen;
    int balance, owed;
    bool operator==(const Snapshot&) const = default;
};

// Copies the ids and balances out of the record, so a snapshot stays as it was while the record
// changes.
Snapshot Take(const SaveState& record)
{
    const auto& o = record.OwnedCosmeticItems().itemIds;
    const auto& u = record.UnseenCosmeticItems().itemIds;
    return {{o.begin(), o.end()}, {u.begin(), u.end()}, record.CurrencyBalance(), record.OwedCurrencyBalance()};
}

class ChestRules : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    // A reference to the DataManager's own state, bound after the engine is built because members
    // initialise in declaration order. ChestManager is handed this same record.
    SaveState& record = DataManager::instance().saveState;
    void SetUp() override { record.CreateNewDefaultDataStore(); }
};

} // namespace

TEST_F(ChestRules, TableHoldsThreeChestsAndRefusesOtherTypes)
{
    const auto& bronze = ChestManager::ChestOfType(ChestType::BRONZE);
    const auto& silver = ChestManager::ChestOfType(ChestType::SILVER);
    const auto& gold = ChestManager::ChestOfType(ChestType::GOLD);
    // Each pair is the cost, then the number of items. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::pair{bronze.cost, bronze.contents}), (std::pair{50, 1}));
    EXPECT_EQ((std::pair{silver.cost, silver.contents}), (std::pair{90, 2}));
    EXPECT_EQ((std::pair{gold.cost, gold.contents}), (std::pair{150, 4}));
    EXPECT_EQ(gold.templatePath, "UI/Chests/gold_chest");
    // Caught by hand rather than with EXPECT_THROW because the exception's text is checked too.
    try {
        ChestManager::ChestOfType(static_cast<ChestType>(3));
        FAIL() << "a type outside the table was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
    EXPECT_FALSE(ChestManager::IsKnownChestType(-1));
}

TEST_F(ChestRules, AGoldChestHoldsFourDifferentDrawableItems)
{
    // One draw could hold four different ids by luck, so 200 seeded draws are tried. A failure
    // names its seed and can be repeated.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        engine::Random::Seed(seed);
        const PurchasedChest chest =
            ChestManager::GetChestContentsByChestType(ChestManager::ChestOfType(ChestType::GOLD), true);
        ASSERT_EQ(chest.itemIds.size(), 4u);
        EXPECT_EQ(std::set<int>(chest.itemIds.begin(), chest.itemIds.end()).size(), 4u) << "seed " << seed;
        // A draw only picks ids. Whether they were owned is not known until the chest is booked.
        EXPECT_TRUE(chest.didOwnItems.empty());
        for (const int id : chest.itemIds) {
            const CosmeticItem& item = CosmeticCatalogue::GetItemFromId(id);
            EXPECT_FALSE(item.IsDefaultItem);
            EXPECT_NE(item.Rarity, CosmeticRarity::TRANSCENDENT);
        }
    }
}

TEST_F(ChestRules, BookingAddsNewItemsAsUnseenAndOwesTheRefundOfADuplicate)
{
    record.AddCosmeticItemToInventory(103); // a hero skin, already owned
    const Snapshot before = Take(record);
    PurchasedChest chest{{103, 213}, {}}; // and a mythical accessory that is new
    ChestManager::BookChestContents(record, chest);

    // The flags run parallel to itemIds: 103 was owned, 213 was not. They must reflect the record
    // as it was before this chest's own items went in.
    EXPECT_EQ(chest.didOwnItems, (std::vector<bool>{true, false}));
    // The duplicate is stored as a second copy of 103 but is not marked unseen. Its refund of 10
    // goes to the owed balance, while the spendable balance stays untouched until the payout.
    Snapshot expected = before;
    expected.owned.insert({103, 213});
    expected.unseen.insert(213);
    expected.owed += 10;
    EXPECT_EQ(Take(record), expected);

    // A payout moves coins from owed to balance, so the sum of the two does not change.
    ChestManager::PayOutRefund(record, 103);
    expected.owed -= 10;
    expected.balance += 10;
    EXPECT_EQ(Take(record), expected);
}

TEST_F(ChestRules, UndoingABookingRestoresTheRecordExactly)
{
    record.AddCosmeticItemToInventory(105);
    record.SetCurrencyBalance(40);
    record.SetOwedCurrencyBalance(25); // an earlier opening's refund still owed
    const Snapshot before = Take(record);
    // Since 105 is already owned, the undo must remove one copy of it and leave the earlier one.
    // It must also take back only this chest's refund, so that the 25 owed before remain.
    PurchasedChest chest{{105, 140, 201, 319}, {}};
    ChestManager::BookChestContents(record, chest);
    // Without this check, a booking that did nothing would let the test pass.
    ASSERT_NE(Take(record), before);
    ChestManager::UndoChestBooking(record, chest);
    EXPECT_EQ(Take(record), before);
}

TEST_F(ChestRules, ARefundIsNeverPaidTwiceNorTakenBelowZero)
{
    record.AddCosmeticItemToInventory(103);
    PurchasedChest chest{{103}, {}};
    ChestManager::BookChestContents(record, chest);
    ASSERT_EQ(record.OwedCurrencyBalance(), 10);
    // A load has settled the owed coins already (a cloud load in the middle of the reveal).
    record.SetCurrencyBalance(record.CurrencyBalance() + record.OwedCurrencyBalance());
    // Zeroed only after the line above has added it to the balance; the other way round the 10
    // coins would be lost.
    record.SetOwedCurrencyBalance(0);
    const int settled = record.CurrencyBalance();
    // Item 103 is still worth 10, but a payout is limited by what is owed. With nothing owed,
    // neither balance moves.
    ChestManager::PayOutRefund(record, 103);
    EXPECT_EQ(record.CurrencyBalance(), settled);
    EXPECT_EQ(record.OwedCurrencyBalance(), 0);
}

// Balances read from a record edited by hand or grown for years: a refund never wraps a balance
// round, and an owed balance below zero is no debt that swallows the refunds of new chests.
TEST_F(ChestRules, BalancesAtTheEdgesNeitherWrapNorSwallowARefund)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        int balance, owed;
        int owedBooked;            // after booking a duplicate worth 10
        int balancePaid, owedPaid; // after claiming it
    };
    // With a balance of MAX - 4, paying 10 stops at MAX and still clears the debt. An owed -50
    // counts as 0, so booking gives 10 and not -40, and paying lifts -100 to -90. An owed MAX - 3
    // is capped at MAX by the booking, after which paying 10 leaves MAX - 10.
    for (const Case c : {Case{0, 0, 10, 10, 0}, Case{MAX, 0, 10, MAX, 0}, Case{MAX - 4, 0, 10, MAX, 0},
                         Case{-100, -50, 10, -90, 0}, Case{0, MAX - 3, MAX, 10, MAX - 10}}) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + ", owed " + std::to_string(c.owed));
        // A fresh record for each case keeps the copies of 103 booked by the case before out of
        // this one.
        record.CreateNewDefaultDataStore();
        record.AddCosmeticItemToInventory(103);
        record.SetCurrencyBalance(c.balance);
        record.SetOwedCurrencyBalance(c.owed);
        PurchasedChest chest{{103}, {}};
        ChestManager::BookChestContents(record, chest);
        EXPECT_EQ(record.OwedCurrencyBalance(), c.owedBooked);
        ChestManager::PayOutRefund(record, 103);
        EXPECT_EQ(record.CurrencyBalance(), c.balancePaid);
        EXPECT_EQ(record.OwedCurrencyBalance(), c.owedPaid);
    }
}
