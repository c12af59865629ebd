/*
 * Draws one cosmetic item as a tile and carries out its purchase. The item and isInteractable must
 * be set before Start, which fills in texts, border and price, reads the badges from the record
 * and hooks up the click. From then on the refresh methods recompute badges and panels from the
 * record or from the lists they are given. The tile does not decide what a click means; it hands
 * itself and its lock state to its owner's callback. One static handle, shared by all tiles, keeps
 * a single confirm panel open at a time.
 */
#include "economy/ItemButton.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/CosmeticItem.h"
#include "economy/ScreenParts.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"
#include "services/LocalizedText.h"

#include <string>

using namespace engine;

Handle<GameObject> ItemButton::CurrentShownPurchasePanel;

namespace {

const char* TypeKeyName(CosmeticType type)
{
    switch (type) {
    case CosmeticType::ACCESSORY: return "accessory";
    case CosmeticType::SKIN: return "skin";
    case CosmeticType::PLAYER_EFFECT: return "player_effect";
    }
    // A type outside the cases borrows the accessory key, so the label still gets a key.
    return "accessory";
}

void SetKey(const Handle<LocalizedText>& text, const std::string& key)
{
    if (LocalizedText* t = text.get())
        t->SetKey(key);
}

} // namespace

// A new authored field has to be added here as well as in DescribeFields, or copies will have it
// empty. The forced hiding of the owned badge is not copied and must be set again on the copy.
ItemButton::ItemButton(const ItemButton& o)
    : ComponentOf<ItemButton>(o), itemTypeText(o.itemTypeText), itemNameText(o.itemNameText),
      itemRarityText(o.itemRarityText), itemImage(o.itemImage), buttonBorder(o.buttonBorder),
      borderSprites(o.borderSprites), ownedIndicator(o.ownedIndicator), equippedIndicator(o.equippedIndicator),
      unseenIndicator(o.unseenIndicator), lockPanel(o.lockPanel), lockBackgroundDarkener(o.lockBackgroundDarkener),
      lockCostText(o.lockCostText), purchasePanel(o.purchasePanel), purchaseCostText(o.purchaseCostText),
      permaLockPanel(o.permaLockPanel), refundPanel(o.refundPanel), refundCurrencyText(o.refundCurrencyText),
      isInteractable(o.isInteractable)
{}

void ItemButton::DescribeFields(Fields& f)
{
    f("itemTypeText", itemTypeText);
    f("itemNameText", itemNameText);
    f("itemRarityText", itemRarityText);
    f("itemImage", itemImage);
    f("buttonBorder", buttonBorder);
    f("borderSprites", borderSprites);
    f("ownedIndicator", ownedIndicator);
    f("equippedIndicator", equippedIndicator);
    f("unseenIndicator", unseenIndicator);
    f("lockPanel", lockPanel);
    f("lockCostText", lockCostText);
    f("lockBackgroundDarkener", lockBackgroundDarkener);
    f("purchasePanel", purchasePanel);
    f("purchaseCostText", purchaseCostText);
    f("permaLockPanel", permaLockPanel);
    f("refundPanel", refundPanel);
    f("refundCurrencyText", refundCurrencyText);
    f("isInteractable", isInteractable);
}

void ItemButton::UiEvents(UiEventTable& events)
{
    events("ConfirmItemPurchaseClick", [this] { ConfirmItemPurchaseClick(); });
    events("BackFromConfirmPurchaseClick", [this] { BackFromConfirmPurchaseClick(); });
}

Button* ItemButton::button() const { return GetComponent<Button>(); }

void ItemButton::Start()
{
    transform().SetLocalScale({1, 1, 1});
    if (!item) {
        Log::Error("[ItemButton] Start() without an item: " + gameObject().name());
        return;
    }
    SetKey(itemTypeText, std::string("item_type_text_") + TypeKeyName(item->Type));
    SetKey(itemNameText, "item_name_text_" + std::to_string(item->itemId));
    SetKey(itemRarityText, "item_rarity_text_" + std::to_string(static_cast<int>(item->Rarity)));

    // The size check guards against a border list shorter than the rarities; a negative rarity
    // turns into a huge index and fails it too. The border then keeps its authored sprite.
    const auto rarity = static_cast<std::size_t>(item->Rarity);
    if (Image* border = buttonBorder.get(); border && rarity < borderSprites.size())
        border->sprite = borderSprites[rarity];
    // Overwrites any price set earlier, so a different price has to be set after Start.
    setUnlockTextPrices(CosmeticCatalogue::ItemCostForRarity(item->Rarity));

    SaveState& record = DataManager::instance().saveState;
    if (record.Data()) {
        RefreshItemLockStatus();
        RefreshItemEquippedStatus(record.EquippedCosmeticItems());
        RefreshItemSeenStatus(record.UnseenCosmeticItems());
    }
    // Decided once: changing isInteractable after Start neither adds nor removes the click.
    if (Button* b = button(); b && isInteractable)
        clickSubscription_ = b->onClick.Subscribe([this] {
            // Callback and lock state are both read at the time of the click, so the owner may set
            // the callback later, and a tile just bought reports itself as unlocked.
            if (OnItemButtonClicked)
                OnItemButtonClicked(*this, isLocked);
        });
    // The picture is read when the tile is first drawn, not here: a screen of a hundred tiles
    // opens without reading the pictures of the tabs nobody looks at.
    if (Image* image = itemImage.get())
        image->sprite = SpriteRef(item->PreviewName);
}

// Rebuilds the whole lock display from ownership. For an unowned, interactable missions item,
// isLocked is true, permaLockPanel and the darkener show, and lockPanel stays hidden. Without a
// record the item counts as not owned. Each call also closes this tile's confirm panel.
void ItemButton::RefreshItemLockStatus()
{
    if (!item)
        return;
    const SaveState& record = DataManager::instance().saveState;
    const bool owned = record.Data() && record.DoesOwnCosmeticItem(item->itemId);
    SetShown(ownedIndicator, owned && !forceHideOwnedIndicator_);
    // A display-only tile is never locked, even when the item is not owned.
    isLocked = !owned && isInteractable;
    SetShown(lockPanel, isLocked && item->Source == CosmeticItemSource::DEFAULT);
    SetShown(permaLockPanel, isLocked && item->Source == CosmeticItemSource::MISSIONS);
    SetShown(lockBackgroundDarkener, isLocked);
    SetShown(purchasePanel, false);
    // Cleared only when the open panel is this tile's; otherwise refreshing one tile would lose
    // track of a panel open on another.
    if (CurrentShownPurchasePanel == purchasePanel)
        CurrentShownPurchasePanel.Reset();
}

void ItemButton::RefreshItemEquippedStatus(const CosmeticItemList& itemList)
{
    SetShown(equippedIndicator, item && isInteractable && itemList.Contains(item->itemId));
}

void ItemButton::RefreshItemSeenStatus(const CosmeticItemList& itemList)
{
    SetShown(unseenIndicator, item && isInteractable && itemList.Contains(item->itemId));
}

// Sets the amount charged together with both labels, so the price shown is the price paid.
void ItemButton::setUnlockTextPrices(int cost)
{
    unlockCost = cost;
    SetLabel(lockCostText, std::to_string(cost));
    SetLabel(purchaseCostText, std::to_string(cost));
}

// The refund is display only and does not change the balance; 150 is shown as "+150".
void ItemButton::ShowRefund(int refund)
{
    SetShown(refundPanel, true);
    SetLabel(refundCurrencyText, "+" + std::to_string(refund));
}

void ItemButton::ShowPurchasePanel()
{
    SetShown(lockPanel, false);
    SetShown(purchasePanel, true);
    // The other button's lock panel stays hidden until its lock state is next refreshed.
    if (CurrentShownPurchasePanel && CurrentShownPurchasePanel != purchasePanel)
        SetShown(CurrentShownPurchasePanel, false);
    // Stored last, because the check above still needs the previous panel. If tile A's panel is
    // open and B is tapped, B's is shown, A's is hidden and B's is remembered.
    CurrentShownPurchasePanel = purchasePanel;
}

void ItemButton::ConfirmItemPurchaseClick()
{
    SaveState& record = DataManager::instance().saveState;
    // Checked again here because the balance can have changed since the panel opened, and because
    // the skin row calls this without opening one. On failure nothing changes.
    if (!item || !record.Data() || record.CurrencyBalance() < unlockCost)
        return;
    if (record.DoesOwnCosmeticItem(item->itemId)) {
        // A second tap on a confirm panel that is already stale must not charge twice.
        Log::Warning("[ItemButton] ConfirmItemPurchaseClick() for owned item " + std::to_string(item->itemId));
        RefreshItemLockStatus();
        return;
    }
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayRaritySFX(item->Rarity);
    // The item and the new balance both go into the record before the single save, so the saved
    // state holds the two together. With 500 coins and a price of 200, 300 remain.
    record.AddCosmeticItemToInventory(item->itemId);
    record.SetCurrencyBalance(record.CurrencyBalance() - unlockCost);
    SaveController::SaveLocal();
    // Has to follow the inventory change, since it reads ownership from the record; it also closes
    // the confirm panel.
    RefreshItemLockStatus();
}

// Puts the for-sale look back by hand without asking the record. It restores lockPanel, not
// permaLockPanel, because the rows open the confirm panel only for items sold for coins.
void ItemButton::BackFromConfirmPurchaseClick()
{
    SetShown(purchasePanel, false);
    CurrentShownPurchasePanel.Reset();
    SetShown(lockPanel, true);
    SetShown(lockBackgroundDarkener, true);
    SetShown(ownedIndicator, false);
}
