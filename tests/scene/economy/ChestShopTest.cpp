/*
 * Plays the chest shop through its buttons: buying, tapping the chest, claiming the revealed tiles
 * and rerolling for a video. The fixture loads the scene with a given number of coins and turns
 * these steps into helpers, while the tests compare the player's holdings before and after. Items
 * are charged and booked at the purchase, so the reveal only shows them and claiming a duplicate's
 * tile pays its refund. A reroll is possible only between the reveal and the first claim, and only
 * after a video watched to its end.
 */
#include "ShopScreen.h"
#include "economy/ChestManager.h"
#include "economy/ChestPage.h"
#include "economy/ChestShopManager.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/ItemButton.h"
#include "economy/OpenChestHandler.h"
#include "economy/ScreenParts.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

#include <limits>

using namespace shop_testing;

namespace {

class ChestShop : public ShopScreen {
protected:
    // Hides the base class's Open to fix the scene. The manager is looked up afterwards because it
    // comes with the loaded scene.
    void Open(int coins)
    {
        ShopScreen::Open("ChestShowcase", coins);
        shop = Find<ChestShopManager>();
        ASSERT_NE(shop, nullptr);
    }

    // Gives null when the scene has no page of that type. Buy uses the result unchecked, so it
    // needs a type that is on show.
    ChestPage* Page(ChestType type)
    {
        for (ChestPage* page : FindAll<ChestPage>())
            if (page->type == type)
                return page;
        return nullptr;
    }
    void Buy(ChestType type) { Click(Page(type)->buyChestButton.get()); }
    // Null when no purchased chest is standing, so the lookup can be made at any time.
    engine::Button* ChestButton()
    {
        engine::GameObject* chest = shop->chestObjectJustPurchased.get();
        return chest ? chest->GetComponentInChildren<engine::Button>(true) : nullptr;
    }
    // Taps the chest and waits for every item to be shown.
    void OpenAndReveal()
    {
        Click(ChestButton());
        // The wait grows with the chest: 72 steps for one item, 84 for two and 108 for four.
        // Reading the tiles sooner could find some of them not yet shown.
        engine.Step(60 + 12 * static_cast<int>(shop->chestJustPurchased.itemIds.size()));
    }
    std::vector<ItemButton*> Tiles() { return RevealedTiles(*shop); }
    bool RerollOffered() { return IsShown(shop->rerollButtonContainer); }
    void Reroll()
    {
        // The outcome has to be queued before the click, since the click is what asks for the
        // video.
        services->ads.results.push_back(engine::ShowResult::Finished);
        Click(shop->rerollButtonContainer->GetComponentInChildren<engine::Button>(true), 2);
    }

    ChestShopManager* shop = nullptr;
};

} // namespace

TEST_F(ChestShop, TooFewCoinsPlaysTheRefusalAndChangesNothing)
{
    // A bronze chest costs 50, so this is one coin short.
    Open(49);
    int declined = 0;
    auto watch = record().OnCurrencyBalanceDeclined.Subscribe([&] { ++declined; });
    // A balance below zero (a record edited by hand) is too few coins like any other.
    for (const int coins : {49, 0, -1, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(coins);
        // The smallest int is the hardest case: taking the price off before comparing would
        // overflow it and could make the player look rich.
        record().SetCurrencyBalance(coins);
        const Holdings before = Take(record());
        // Reset after the balance is set and just before the purchase, so that only the refusal of
        // this attempt is counted.
        declined = 0;
        Buy(ChestType::BRONZE);
        EXPECT_EQ(Take(record()), before);
        EXPECT_EQ(declined, 1);
        EXPECT_TRUE(PlayedClip("Audio/SFX/InsufficientFunds"));
        EXPECT_TRUE(IsShown(shop->chestShopPanel));
    }
    // Covers all four attempts together, because the counter is not reset between them.
    EXPECT_EQ(services->analytics.Count("bronze-chest-purchased"), 0);
}

TEST_F(ChestShop, AChestIsChargedAndItsItemsBookedBeforeTheReveal)
{
    // Exactly the price, so this also shows that a balance equal to the cost is enough.
    Open(50);
    const Holdings before = Take(record());
    Buy(ChestType::BRONZE);
    ASSERT_EQ(shop->chestJustPurchased.itemIds.size(), 1u);
    // Compared before the chest is tapped, which proves that the charge and the booking do not
    // depend on the reveal.
    EXPECT_EQ(Take(record()), Booked(before, shop->chestJustPurchased, 50));
    EXPECT_EQ(record().CurrencyBalance(), 0);
    EXPECT_EQ(services->analytics.Count("bronze-chest-purchased"), 1);
    EXPECT_TRUE(IsShown(shop->chestOpenPanel));
    EXPECT_FALSE(IsShown(shop->chestShopPanel));
    EXPECT_TRUE(Tiles().empty()) << "nothing is shown before the chest is tapped";

    OpenAndReveal();
    ASSERT_EQ(Tiles().size(), 1u);
    EXPECT_FALSE(IsShown(shop->chestOpenPanel));
    EXPECT_TRUE(IsShown(shop->chestContentsPanel));
    // A freshly won item is new, not marked as owned.
    EXPECT_TRUE(IsShown(Tiles()[0]->unseenIndicator));
    EXPECT_FALSE(IsShown(Tiles()[0]->ownedIndicator));
}

TEST_F(ChestShop, ADuplicateIsRefundedOnceWhenItsTileIsClaimed)
{
    Open(90);
    // Own every drawable hero and mythical item, so that the silver chest's items are duplicates.
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        if (!item->IsDefaultItem && item->Rarity != CosmeticRarity::TRANSCENDENT)
            record().AddCosmeticItemToInventory(item->itemId);
    const Holdings before = Take(record());
    Buy(ChestType::SILVER);
    // A copy, so the ids can still be checked after the tiles have been claimed and the shop has
    // moved on.
    const PurchasedChest chest = shop->chestJustPurchased;
    ASSERT_EQ(chest.didOwnItems, (std::vector<bool>{true, true}));
    int refunds = 0;
    for (const int id : chest.itemIds)
        refunds += CosmeticCatalogue::GetItemRefundAmountById(id);
    // At this point both refunds are only owed. The balance is 0, since the chest took all 90
    // coins.
    EXPECT_EQ(record().OwedCurrencyBalance(), refunds);

    OpenAndReveal();
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_TRUE(IsShown(tiles[0]->refundPanel));
    EXPECT_EQ(tiles[0]->refundCurrencyText->text,
              "+" + std::to_string(CosmeticCatalogue::GetItemRefundAmountById(chest.itemIds[0])));
    EXPECT_TRUE(RerollOffered());

    Click(tiles[0]->button());
    EXPECT_FALSE(RerollOffered()) << "a claimed chest cannot be rerolled";
    Click(tiles[0]->button()); // a second tap on an emptied tile pays nothing
    // The balance was 0 after the purchase, so it now equals the first item's refund alone. A paid
    // second tap would show as a higher sum.
    EXPECT_EQ(record().CurrencyBalance(), CosmeticCatalogue::GetItemRefundAmountById(chest.itemIds[0]));
    Click(tiles[1]->button());
    Holdings expected = before;
    // The price goes off once and both refunds come on. Owed is left as it was before because each
    // claim clears its share, and unseen stays the same because duplicates are not new.
    expected.balance += refunds - 90;
    expected.owned.insert(chest.itemIds.begin(), chest.itemIds.end());
    EXPECT_EQ(Take(record()), expected);
    EXPECT_FALSE(IsShown(shop->chestContentsPanel));
    // The contents panel closes with the last claim, but the shop returns only after some further
    // steps.
    engine.Step(40);
    EXPECT_TRUE(IsShown(shop->chestShopPanel));
    EXPECT_TRUE(IsShown(shop->closeButton));
}

TEST_F(ChestShop, EachRerollUndoesExactlyWhatTheDrawBookedAndTheTenthIsTheLast)
{
    Open(150);
    // Owning 103 lets a draw contain a duplicate, so an undo may have an owed refund to take back
    // as well as items.
    record().AddCosmeticItemToInventory(103);
    const Holdings before = Take(record());
    Buy(ChestType::GOLD);
    for (int reroll = 1; reroll <= OpenChestHandler::MAX_REROLLS; ++reroll) {
        OpenAndReveal();
        ASSERT_TRUE(RerollOffered()) << "reroll " << reroll;
        Reroll();
        EXPECT_EQ(shop->numReRolls, reroll);
        // Each round is measured against the same holdings from before the purchase. Anything left
        // over from an earlier draw would show up here, and so would a second charge of 150.
        EXPECT_EQ(Take(record()), Booked(before, shop->chestJustPurchased, 150)) << "after reroll " << reroll;
        EXPECT_TRUE(IsShown(shop->chestOpenPanel)) << "the new chest waits for a tap";
    }
    // This reveals the eleventh draw: the one paid for and ten rerolls.
    OpenAndReveal();
    EXPECT_FALSE(RerollOffered()) << "ten rerolls are the most a chest gets";
    EXPECT_EQ(services->analytics.Count("chest-reroll-ad-completed"), OpenChestHandler::MAX_REROLLS);
    EXPECT_EQ(services->analytics.Count("gold-chest-purchased"), 1) << "a reroll is not a purchase";
}

TEST_F(ChestShop, ASkippedOrFailedVideoRerollsNothing)
{
    Open(90);
    Buy(ChestType::SILVER);
    OpenAndReveal();
    const Holdings booked = Take(record());
    const PurchasedChest chest = shop->chestJustPurchased;
    for (const auto result : {engine::ShowResult::Skipped, engine::ShowResult::Failed}) {
        // Queued here rather than through Reroll(), which would add a finished video.
        services->ads.results.push_back(result);
        Click(shop->rerollButtonContainer->GetComponentInChildren<engine::Button>(true), 2);
        EXPECT_EQ(Take(record()), booked);
        EXPECT_EQ(shop->chestJustPurchased.itemIds, chest.itemIds);
        EXPECT_EQ(shop->numReRolls, 0);
    }
}

TEST_F(ChestShop, WithoutAReadyVideoNoRerollIsOffered)
{
    Open(50);
    // Cleared before the chest is revealed, because that is when the offer is made.
    services->ads.readyPlacements.clear();
    Buy(ChestType::BRONZE);
    OpenAndReveal();
    EXPECT_EQ(Tiles().size(), 1u);
    EXPECT_FALSE(RerollOffered());
}
