#include "ShopScreen.h"
#include "economy/ChestManager.h"
#include "economy/ChestPage.h"
#include "economy/ChestRewardPanel.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/ItemButton.h"
#include "economy/ScreenParts.h"

using namespace shop_testing;

namespace {

class ChestReward : public ShopScreen {
protected:
    void SetUp() override
    {
        Open("ChestRewardShowcase", 0);
        panel = Find<ChestRewardPanel>();
        ASSERT_NE(panel, nullptr);
        // Every hero item owned, so that chests yield duplicates to refund.
        for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
            if (item->Rarity == CosmeticRarity::HERO && !item->IsDefaultItem)
                record().AddCosmeticItemToInventory(item->itemId);
    }
    void OpenRewardChest(ChestType type)
    {
        panel->gameObject().SetActive(true);
        panel->DisplayRewardChestPageOfType(type);
        for (ChestPage* page : FindAll<ChestPage>())
            if (page->type == type)
                Click(page->buyChestButton.get());
    }
    std::vector<ItemButton*> Tiles() { return RevealedTiles(*panel); }

    ChestRewardPanel* panel = nullptr;
};

} // namespace

// The reward panel's close button is there during the reveal: closing it keeps the chest's items
// (they were booked at the draw), pays every duplicate's refund at once, and the next reward chest
// opens on a clean panel.
TEST_F(ChestReward, ClosingThePanelMidRevealHandsThePlayerTheWholeChest)
{
    for (const int revealFrames : {10, 70}) { // still opening; two of four tiles shown
        SCOPED_TRACE(revealFrames);
        const Holdings before = Take(record());
        OpenRewardChest(ChestType::GOLD);
        const PurchasedChest chest = panel->chestJustPurchased;
        ASSERT_EQ(chest.itemIds.size(), 4u);
        engine.Step(revealFrames);
        ASSERT_LT(Tiles().size(), 4u);

        panel->gameObject().SetActive(false);
        engine.Step(2);
        EXPECT_EQ(Take(record()), Booked(before, chest, 0, true));
        EXPECT_FALSE(IsShown(panel->chestOpenPanel));
        EXPECT_FALSE(IsShown(panel->chestContentsPanel));
        EXPECT_EQ(panel->numReRolls, 0);
    }

    // The next reward chest opens, reveals and finishes as if nothing had happened.
    OpenRewardChest(ChestType::BRONZE);
    engine.Step(80);
    ASSERT_EQ(Tiles().size(), 1u);
    Click(Tiles()[0]->button());
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "a finished reward chest closes its panel";
    EXPECT_EQ(record().OwedCurrencyBalance(), 0);
}
