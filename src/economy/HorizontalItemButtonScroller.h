#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "shared/CosmeticEnums.h"

#include <cstdint>
#include <string>
#include <vector>

struct CosmeticItemList;
class ItemButton;

namespace engine {
class GameObject;
}

// One row of the item browser: a button for every item of one cosmetic type, in catalogue order.
// Tapping an owned item equips it; tapping one for sale opens its confirm panel; tapping a
// missions-only item opens the missions screen. Every badge follows the record's events.
class HorizontalItemButtonScroller : public engine::ComponentOf<HorizontalItemButtonScroller> {
public:
    CosmeticType type = CosmeticType::ACCESSORY;
    std::string itemButtonTemplate;
    engine::Handle<engine::GameObject> gridLayout; // found among the children when not set
    std::int32_t equippedItem = 0;
    std::vector<engine::Handle<ItemButton>> itemButtons;

    // The front end opens the missions screen on it.
    static engine::Event<> OnMissionsScreenRequested;

    HorizontalItemButtonScroller() = default;
    // A copy builds its own buttons.
    HorizontalItemButtonScroller(const HorizontalItemButtonScroller& o)
        : ComponentOf(o), type(o.type), itemButtonTemplate(o.itemButtonTemplate), gridLayout(o.gridLayout)
    {}
    ~HorizontalItemButtonScroller() override = default;

    void DescribeFields(engine::Fields& f) override;
    // Builds the row's buttons and follows the record.
    void Awake() override;
    void OnDestroy() override;

    void LoadItems();
    void OnOwnedItemsUpdated();
    void OnEquippedItemsUpdated(const CosmeticItemList& itemList);
    void OnUnseenItemsUpdated(const CosmeticItemList& itemList);
    virtual void OnItemClicked(ItemButton& itemButton, bool isLocked);
    void OnPurchaseableItemClicked(ItemButton& itemButton);

protected:
    // Whether an item's locked tap went somewhere (missions or purchase); logs an unknown source.
    bool RouteLockedItem(ItemButton& itemButton);
    // Every live button of the row.
    template <typename F> void ForEachButton(F&& f)
    {
        for (auto& handle : itemButtons)
            if (ItemButton* b = handle.get())
                f(*b);
    }

private:
    engine::Event<>::Subscription ownedSubscription_;
    engine::Event<const CosmeticItemList&>::Subscription equippedSubscription_, unseenSubscription_;
};
