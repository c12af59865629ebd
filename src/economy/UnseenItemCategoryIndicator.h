#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "shared/CosmeticEnums.h"

struct CosmeticItemList;

namespace engine {
class Image;
}

// The new-item dot on a category's tab: lit while an item of that type is still unseen.
class UnseenItemCategoryIndicator : public engine::ComponentOf<UnseenItemCategoryIndicator> {
public:
    CosmeticType type = CosmeticType::ACCESSORY;
    engine::Handle<engine::Image> indicator;

    void DescribeFields(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void RefreshIndicatorStatus(const CosmeticItemList& itemList);

private:
    engine::Event<const CosmeticItemList&>::Subscription unseenSubscription_;
};
