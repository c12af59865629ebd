/*
 * Fills one row of the item browser with tiles and turns their taps into equipping, buying or a
 * request for the missions screen. Awake needs a loaded record: it builds the tiles first and then
 * subscribes to the record, whose events are passed on to each live tile. A tap comes back through
 * the callback given to the tile, and the tile's lock state decides which way it goes. Badges are
 * not touched by the tap itself but by the record's updates.
 */
#include "economy/HorizontalItemButtonScroller.h"

#include "economy/CosmeticCatalogue.h"
#include "economy/CosmeticItem.h"
#include "economy/ItemButton.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/AudioManager.h"

#include <string>

using namespace engine;

Event<> HorizontalItemButtonScroller::OnMissionsScreenRequested;

void HorizontalItemButtonScroller::DescribeFields(Fields& f)
{
    f("cosmeticType", type);
    f("itemButtonTemplate", itemButtonTemplate);
    f("gridLayout", gridLayout);
}

void HorizontalItemButtonScroller::Awake()
{
    // The true argument is there so that a grid on an inactive child is found too; a grid set
    // beforehand is kept.
    if (!gridLayout)
        if (LayoutGroup* grid = GetComponentInChildren<LayoutGroup>(true))
            gridLayout = &grid->gameObject();
    SaveState& record = DataManager::instance().saveState;
    // Leaving here also skips the subscriptions, so a record that is loaded later does not fill
    // this row.
    if (!record.Data()) {
        Log::Warning("[HorizontalItemButtonScroller] No record loaded: the row stays empty");
        return;
    }
    equippedItem = record.GetEquippedCosmeticItemByType(type);
    LoadItems();
    ownedSubscription_ = record.OnOwnedItemsUpdated.Subscribe([this] { OnOwnedItemsUpdated(); });
    equippedSubscription_ =
        record.OnEquippedItemsUpdated.Subscribe([this](const CosmeticItemList& l) { OnEquippedItemsUpdated(l); });
    unseenSubscription_ =
        record.OnUnseenItemsUpdated.Subscribe([this](const CosmeticItemList& l) { OnUnseenItemsUpdated(l); });
}

void HorizontalItemButtonScroller::OnDestroy()
{
    // The callbacks capture this, so they must not outlive the row.
    ownedSubscription_.Reset();
    equippedSubscription_.Reset();
    unseenSubscription_.Reset();
}

// Appends to itemButtons without clearing it, so it is meant to run once per row; a second call
// would add a second set of tiles.
void HorizontalItemButtonScroller::LoadItems()
{
    GameObject* grid = gridLayout.get();
    const GameObject* buttonTemplate = engine().resources().LoadTemplate(itemButtonTemplate);
    if (!grid || !buttonTemplate) {
        Log::Error("[HorizontalItemButtonScroller] LoadItems() needs a grid and the template \"" + itemButtonTemplate +
                   "\"");
        return;
    }
    for (const std::int32_t id : CosmeticCatalogue::GetItemsOfType(type)) {
        GameObject& tile = Instantiate(*buttonTemplate, grid->transform());
        tile.SetName("Item" + std::to_string(id));
        ItemButton* button = tile.GetComponent<ItemButton>();
        if (!button)
            continue;
        // The item has to be set before the tile's Start, which reads it for texts, border and
        // price. The tile keeps only a pointer to it.
        button->SetItem(CosmeticCatalogue::GetItemFromId(id));
        // OnItemClicked is virtual, so a derived row receives the taps of tiles built here.
        button->OnItemButtonClicked = [this](ItemButton& b, bool locked) { OnItemClicked(b, locked); };
        itemButtons.emplace_back(button);
    }
}

void HorizontalItemButtonScroller::OnOwnedItemsUpdated()
{
    ForEachButton([](ItemButton& b) { b.RefreshItemLockStatus(); });
}

void HorizontalItemButtonScroller::OnEquippedItemsUpdated(const CosmeticItemList& itemList)
{
    ForEachButton([&](ItemButton& b) { b.RefreshItemEquippedStatus(itemList); });
}

void HorizontalItemButtonScroller::OnUnseenItemsUpdated(const CosmeticItemList& itemList)
{
    ForEachButton([&](ItemButton& b) { b.RefreshItemSeenStatus(itemList); });
}

// True means the tap is dealt with and the caller stops; false means the item is for sale and the
// caller goes on to the purchase. An unknown source also gives true, so it is logged but never
// offered for coins.
bool HorizontalItemButtonScroller::RouteLockedItem(ItemButton& itemButton)
{
    switch (itemButton.item->Source) {
    case CosmeticItemSource::MISSIONS: OnMissionsScreenRequested.Invoke(); return true;
    case CosmeticItemSource::DEFAULT: return false;
    }
    Log::Error("Unknown item source: " + std::to_string(static_cast<int>(itemButton.item->Source)));
    return true;
}

void HorizontalItemButtonScroller::OnItemClicked(ItemButton& itemButton, bool isLocked)
{
    if (!itemButton.item)
        return;
    const std::int32_t id = itemButton.item->itemId;
    Log::Info("OnItemClicked: " + std::to_string(id));
    if (isLocked) {
        if (!RouteLockedItem(itemButton))
            OnPurchaseableItemClicked(itemButton);
    } else {
        // Equipping needs no balance check, since an unlocked tile is either owned or not
        // interactable.
        equippedItem = id;
        DataManager::instance().saveState.EquipCosmeticItem(id);
        // Kept at once: a choice of gear is not something to lose to a crash.
        SaveController::SaveLocal();
    }
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayItemButtonClick(!isLocked);
}

void HorizontalItemButtonScroller::OnPurchaseableItemClicked(ItemButton& itemButton)
{
    // A balance equal to the price is enough: with 500 coins a 500 item opens its confirm panel,
    // with 499 it does not. Nothing is charged here; that waits for the confirm button.
    if (DataManager::instance().saveState.CurrencyBalance() < itemButton.unlockCost) {
        if (AudioManager* audio = AudioManager::instance())
            audio->PlayItemButtonClick(false);
        return;
    }
    itemButton.ShowPurchasePanel();
}
