#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

struct CosmeticItemList;
struct EquippableModList;

// Tells analytics what the player left the gear screen wearing, once per visit and only when
// something was changed during it.
class EquipmentAnalytics : public engine::ComponentOf<EquipmentAnalytics> {
public:
    static constexpr const char* EVENT_NAME = "equipment-changed";

    bool shouldSendEquipmentUpdatedEvent = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Event<const CosmeticItemList&>::Subscription itemsSubscription_;
    engine::Event<const EquippableModList&>::Subscription modsSubscription_;
};
