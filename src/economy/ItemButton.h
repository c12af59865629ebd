#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/render/SpriteRef.h"
#include "platform/ui/UiEventReceiver.h"

#include <functional>
#include <vector>

class CosmeticItem;
struct CosmeticItemList;
class LocalizedText;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One cosmetic item as a tile: its picture, name, type and rarity, the rarity border, and the
// badges and panels that tell the player where they stand with it (owned, equipped, new, for sale,
// missions only, refunded from a chest). Used by the browser rows, the chest contents and the
// mission rewards; whoever creates one gives it its item before its first frame.
class ItemButton : public engine::ComponentOf<ItemButton>, public engine::UiEventReceiver {
public:
    using ClickCallback = std::function<void(ItemButton& button, bool isLocked)>;

    const CosmeticItem* item = nullptr;

    engine::Handle<LocalizedText> itemTypeText, itemNameText, itemRarityText;
    engine::Handle<engine::Image> itemImage, buttonBorder;
    std::vector<engine::SpriteRef> borderSprites; // indexed by rarity
    engine::Handle<engine::GameObject> ownedIndicator, equippedIndicator, unseenIndicator;
    engine::Handle<engine::GameObject> lockPanel, lockBackgroundDarkener;
    engine::Handle<engine::Text> lockCostText;
    engine::Handle<engine::GameObject> purchasePanel;
    engine::Handle<engine::Text> purchaseCostText;
    engine::Handle<engine::GameObject> permaLockPanel;
    engine::Handle<engine::GameObject> refundPanel;
    engine::Handle<engine::Text> refundCurrencyText;

    int unlockCost = 0;
    bool isLocked = true;
    bool isInteractable = true; // false: shows the item only, no lock state, no badges, no clicks
    ClickCallback OnItemButtonClicked;

    // The one purchase panel open across every button, or none.
    static engine::Handle<engine::GameObject> CurrentShownPurchasePanel;

    ItemButton() = default;
    // A copy is a new tile: it takes the authored look, not the item, state or listeners.
    ItemButton(const ItemButton& other);

    void DescribeFields(engine::Fields& f) override;
    void UiEvents(engine::UiEventTable& events) override;
    void Start() override;

    void SetItem(const CosmeticItem& shown) { item = &shown; }
    bool ForceHideOwnedIndicator() const { return forceHideOwnedIndicator_; }
    void SetForceHideOwnedIndicator(bool value) { forceHideOwnedIndicator_ = value; }

    void RefreshItemLockStatus();
    void RefreshItemEquippedStatus(const CosmeticItemList& itemList);
    void RefreshItemSeenStatus(const CosmeticItemList& itemList);
    void setUnlockTextPrices(int cost);
    // The refund panel of a chest tile for an item the player already had.
    void ShowRefund(int refund);
    // Hides the lock panel and opens the confirm panel, closing any other button's.
    void ShowPurchasePanel();

    // The confirm panel's two buttons.
    void ConfirmItemPurchaseClick();
    void BackFromConfirmPurchaseClick();

    engine::Button* button() const;

private:
    bool forceHideOwnedIndicator_ = false;
    engine::Event<>::Subscription clickSubscription_;
};
