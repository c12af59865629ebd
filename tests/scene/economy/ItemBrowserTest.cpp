/*
 * Drives the shop's showcase scene by clicks and compares what the tiles, the skin preview and the
 * coin label show with what the player's record holds. Each test opens the scene with a chosen
 * number of coins, finds a tile by type and item id, and taps it; a click steps at least one frame
 * before the checks run. The record is shared with the screen, so a test can change coins or
 * ownership directly and see the screen follow. Reading the played sounds also clears them, so
 * each sound check covers only what started since the last read.
 */
#include "ShopScreen.h"
#include "economy/CosmeticCatalogue.h"
#include "economy/CurrencyBalance.h"
#include "economy/EquipmentUI.h"
#include "economy/HorizontalItemButtonScroller.h"
#include "economy/HorizontalItemButtonScrollerWithSkinPreview.h"
#include "economy/ItemButton.h"
#include "economy/ScreenParts.h"
#include "economy/SkinPreviewPanel.h"
#include "economy/UnseenItemCategoryIndicator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace shop_testing;

namespace {

class ItemBrowser : public ShopScreen {
protected:
    // Opens every tab once, so that each row has built its buttons, and comes back to the skins.
    void Open(int coins)
    {
        // The qualified name reaches the base class's Open, which this one hides; it loads the
        // scene, steps three frames and clears the audio history.
        ShopScreen::Open("ShopShowcase", coins);
        auto* gear = Find<EquipmentUI>();
        // A failed ASSERT returns from this helper only, so the test body that called it still
        // carries on.
        ASSERT_NE(gear, nullptr);
        for (const int tab : {1, 2, 0})
            Click(gear->tabButtons[static_cast<std::size_t>(tab)].get());
        // Drops the sounds of the three tab clicks, so that the first sound check in a test hears
        // only that test's own taps.
        Played();
    }

    HorizontalItemButtonScroller* Row(CosmeticType type)
    {
        for (auto* row : FindAll<HorizontalItemButtonScroller>())
            if (row->type == type)
                return row;
        return nullptr;
    }
    ItemButton* Tile(CosmeticType type, int id)
    {
        // A row of this type must exist in the scene. Empty handles are passed over before their
        // item is read, and an id without a tile gives null.
        for (auto& handle : Row(type)->itemButtons)
            if (ItemButton* b = handle.get(); b && b->item->itemId == id)
                return b;
        return nullptr;
    }
    // The tile must exist, because its button is read before Click can check anything for null.
    void Tap(CosmeticType type, int id) { Click(Tile(type, id)->button()); }
    SkinPreviewPanel* Preview() { return Find<SkinPreviewPanel>(); }
    engine::Button* PreviewButton(const engine::Handle<engine::GameObject>& which)
    {
        return which->GetComponent<engine::Button>();
    }
};

} // namespace

TEST_F(ItemBrowser, EveryRowHoldsItsTypeInCatalogueOrder)
{
    Open(0);
    for (const auto type : {CosmeticType::SKIN, CosmeticType::ACCESSORY, CosmeticType::PLAYER_EFFECT}) {
        std::vector<int> shown;
        for (auto& b : Row(type)->itemButtons)
            shown.push_back(b->item->itemId);
        // Comparing whole vectors catches a missing, extra or repeated tile as well as a wrong
        // order.
        EXPECT_EQ(shown, CosmeticCatalogue::GetItemsOfType(type));
    }
    EXPECT_TRUE(Shown(Tile(CosmeticType::ACCESSORY, 200)->equippedIndicator));
    EXPECT_TRUE(Shown(Tile(CosmeticType::ACCESSORY, 201)->lockPanel));
    EXPECT_EQ(Tile(CosmeticType::ACCESSORY, 213)->lockCostText->text, "250");
    // An item that coins cannot buy shows the permanent lock in place of the ordinary one, so the
    // two panels must not be on together.
    EXPECT_TRUE(Shown(Tile(CosmeticType::ACCESSORY, 1008)->permaLockPanel));
    EXPECT_FALSE(Shown(Tile(CosmeticType::ACCESSORY, 1008)->lockPanel));
}

TEST_F(ItemBrowser, TappingAnOwnedAccessoryEquipsItAndMovesTheBadge)
{
    Open(0);
    // The item enters the record after the tiles were built, so the tap has to respect ownership
    // gained since the screen opened.
    record().AddCosmeticItemToInventory(202);
    Tap(CosmeticType::ACCESSORY, 202);
    EXPECT_EQ(record().GetEquippedCosmeticItemByType(CosmeticType::ACCESSORY), 202);
    EXPECT_TRUE(Shown(Tile(CosmeticType::ACCESSORY, 202)->equippedIndicator));
    EXPECT_FALSE(Shown(Tile(CosmeticType::ACCESSORY, 200)->equippedIndicator));
    EXPECT_TRUE(PlayedClip("Audio/SFX/EquipSucceed"));
}

TEST_F(ItemBrowser, BuyingGoesThroughTheConfirmPanelAtTheRarityPrice)
{
    // 99 is one coin short of the price and the 100 set further down is exactly enough, so both
    // sides of the limit are tried.
    Open(99);
    ItemButton* scarf = Tile(CosmeticType::ACCESSORY, 201);
    Tap(CosmeticType::ACCESSORY, 201);
    EXPECT_FALSE(Shown(scarf->purchasePanel)) << "too few coins: no panel";
    EXPECT_TRUE(PlayedClip("Audio/SFX/EquipFail"));
    scarf->ConfirmItemPurchaseClick(); // the confirm checks again
    EXPECT_FALSE(record().DoesOwnCosmeticItem(201));
    EXPECT_EQ(record().CurrencyBalance(), 99);

    record().SetCurrencyBalance(100);
    Tap(CosmeticType::ACCESSORY, 201);
    EXPECT_TRUE(Shown(scarf->purchasePanel));
    EXPECT_FALSE(Shown(scarf->lockPanel));
    ItemButton* other = Tile(CosmeticType::ACCESSORY, 202);
    Tap(CosmeticType::ACCESSORY, 202);
    EXPECT_TRUE(Shown(other->purchasePanel));
    EXPECT_FALSE(Shown(scarf->purchasePanel)) << "one confirm panel at a time";
    // The open panel is kept in a static member shared by the tiles, which is how opening one can
    // close another's.
    EXPECT_EQ(ItemButton::CurrentShownPurchasePanel, other->purchasePanel);

    other->ConfirmItemPurchaseClick();
    EXPECT_TRUE(record().DoesOwnCosmeticItem(202));
    EXPECT_EQ(record().CurrencyBalance(), 0);
    // Something bought from its own tile has already been looked at, so it must not be listed as
    // new.
    EXPECT_FALSE(record().UnseenCosmeticItems().Contains(202));
    EXPECT_NE(record().GetEquippedCosmeticItemByType(CosmeticType::ACCESSORY), 202) << "bought, not equipped";
    EXPECT_TRUE(Shown(other->ownedIndicator));
    EXPECT_FALSE(Shown(other->lockPanel));
    other->ConfirmItemPurchaseClick(); // a stale second confirm charges nothing
    // Ownership alone would not reveal a second copy, so the list's size is checked: 202 entered
    // twice would make it six.
    EXPECT_EQ(record().OwnedCosmeticItems().itemIds.size(), 5u);
}

TEST_F(ItemBrowser, TheSkinRowPreviewsAndBuysAMythicalSkinAtOnce)
{
    // One coin below the price of 250, so that the first press on the buy button has to be
    // refused.
    Open(249);
    Tap(CosmeticType::SKIN, 105); // midnight, mythical, fast
    SkinPreviewPanel* panel = Preview();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->buySkinCostText->text, "250");
    EXPECT_TRUE(Shown(panel->buySkinButton));
    EXPECT_FALSE(Shown(panel->equipSkinButton));
    EXPECT_TRUE(Shown(panel->skinPreviewBorderMythical));
    EXPECT_FALSE(Shown(panel->skinPreviewBorderHeroic));
    EXPECT_TRUE(Shown(panel->traitTooltips.Fast));
    EXPECT_FALSE(Shown(panel->traitTooltips.Slow));

    Click(PreviewButton(panel->buySkinButton));
    EXPECT_FALSE(record().DoesOwnCosmeticItem(105));
    EXPECT_TRUE(PlayedClip("Audio/SFX/EquipFail"));

    record().SetCurrencyBalance(250);
    auto* label = Find<CurrencyBalance>();
    // The rise from 249 to 250 makes the label grow for a while. Without this wait the scale check
    // after the purchase would measure what is left of that growth.
    engine.Step(70); // the label settles after the coins came in
    Click(PreviewButton(panel->buySkinButton), 3);
    EXPECT_TRUE(record().DoesOwnCosmeticItem(105));
    EXPECT_EQ(label->textComponent->text, "0");
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f) << "spending does not grow the label";
    EXPECT_TRUE(Shown(panel->equipSkinButton));
    EXPECT_FALSE(Shown(panel->buySkinButton));

    Click(PreviewButton(panel->equipSkinButton));
    EXPECT_EQ(record().GetEquippedCosmeticItemByType(CosmeticType::SKIN), 105);
    // Equipping closes the preview, whereas buying left it open with the equip button in place of
    // the buy button.
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ItemBrowser, AMissionsOnlyItemOpensTheMissionsScreen)
{
    // With 5000 coins a lack of money cannot be the reason why the item stays unowned.
    Open(5000);
    int opened = 0;
    // Counting requests, rather than setting a flag, also catches a single tap that asks for the
    // screen twice.
    auto watch = HorizontalItemButtonScroller::OnMissionsScreenRequested.Subscribe([&] { ++opened; });
    Tap(CosmeticType::PLAYER_EFFECT, 1009);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(record().DoesOwnCosmeticItem(1009));
    EXPECT_FALSE(Shown(Tile(CosmeticType::PLAYER_EFFECT, 1009)->purchasePanel));
    // A skin takes the longer way: its tile opens the preview, and the button there makes the
    // request that an effect's tile makes directly.
    Tap(CosmeticType::SKIN, 1007);
    Click(PreviewButton(Preview()->permaLockedButton));
    EXPECT_EQ(opened, 2);
}

TEST_F(ItemBrowser, TheNewItemDotGoesOutWhenTheLastNewSkinIsPreviewed)
{
    Open(0);
    UnseenItemCategoryIndicator* skinDot = nullptr;
    for (auto* dot : FindAll<UnseenItemCategoryIndicator>())
        if (dot->type == CosmeticType::SKIN)
            skinDot = dot;
    ASSERT_NE(skinDot, nullptr);
    EXPECT_TRUE(skinDot->indicator->enabled()) << "a new player has not seen skin 101";
    EXPECT_TRUE(Shown(Tile(CosmeticType::SKIN, 101)->unseenIndicator));
    // Looking is enough to clear the mark: with no coins and no equipping, the tap alone puts out
    // both the tile's mark and the category's dot.
    Tap(CosmeticType::SKIN, 101);
    EXPECT_FALSE(skinDot->indicator->enabled());
    EXPECT_FALSE(Shown(Tile(CosmeticType::SKIN, 101)->unseenIndicator));
}

TEST_F(ItemBrowser, TheCoinLabelGrowsAndChimesOnlyWhenCoinsComeIn)
{
    Open(100);
    auto* label = Find<CurrencyBalance>();
    ASSERT_NE(label, nullptr);
    Played();
    record().SetCurrencyBalance(110);
    EXPECT_EQ(label->textComponent->text, "110");
    // The growth is read early, two frames after the coins came in, and again 70 frames later,
    // when the scale must be back within 0.001 of 1.
    engine.Step(2);
    EXPECT_GT(label->transform().localScale().x, 1.4f);
    EXPECT_TRUE(PlayedClip("Audio/SFX/CoinIncrease"));
    engine.Step(70);
    EXPECT_NEAR(label->transform().localScale().x, 1.0f, 1e-3);

    // A fall from 110 to 100 must change the text but leave the scale alone. The earlier chime was
    // already taken out of the history, so it cannot be mistaken for a new one.
    record().SetCurrencyBalance(100);
    engine.Step(2);
    EXPECT_EQ(label->textComponent->text, "100");
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
    EXPECT_FALSE(PlayedClip("Audio/SFX/CoinIncrease"));
}
