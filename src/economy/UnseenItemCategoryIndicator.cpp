/*
 * Switches an image on or off by whether the save record holds an unseen item of this component's
 * type. Start finds the image, subscribes to changes of the unseen list and refreshes once; after
 * that each change event brings a refresh.
 */
#include "economy/UnseenItemCategoryIndicator.h"

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "save/DataManager.h"

using namespace engine;

void UnseenItemCategoryIndicator::DescribeFields(Fields& f) { f("cosmeticType", type); }

void UnseenItemCategoryIndicator::Start()
{
    indicator = GetComponent<Image>();
    SaveState& record = DataManager::instance().saveState;
    unseenSubscription_ =
        record.OnUnseenItemsUpdated.Subscribe([this](const CosmeticItemList& l) { RefreshIndicatorStatus(l); });
    // The subscription reports later changes only, so the present state is read here, provided the
    // save data is already there.
    if (record.Data())
        RefreshIndicatorStatus(record.UnseenCosmeticItems());
}

// The subscribed callback holds this component's pointer, so it must not outlive it.
void UnseenItemCategoryIndicator::OnDestroy() { unseenSubscription_.Reset(); }

// The list passed in is ignored; the answer comes from the save record, and without data the dot
// is off.
void UnseenItemCategoryIndicator::RefreshIndicatorStatus(const CosmeticItemList&)
{
    Log::Info("[UnseenItemCategoryIndicator] RefreshIndicatorStatus()");
    const SaveState& record = DataManager::instance().saveState;
    if (Image* dot = indicator.get())
        dot->SetEnabled(record.Data() && record.HasUnseenItemOfType(type));
}
