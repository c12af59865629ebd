/*
 * Gathers equipment changes into one analytics event. The subscriptions made in Awake only raise a
 * flag; OnDisable reads the equipment from the save record and sends it when the flag is up, so
 * ten swaps in one visit give one event with the final state. The subscriptions last until
 * OnDestroy, so a change made while the component is disabled goes out with the next OnDisable.
 */
#include "economy/EquipmentAnalytics.h"

#include "platform/Log.h"
#include "platform/services/Services.h"
#include "save/DataManager.h"
#include "shared/CosmeticEnums.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

void EquipmentAnalytics::Awake()
{
    SaveState& record = DataManager::instance().saveState;
    itemsSubscription_ = record.OnEquippedItemsUpdated.Subscribe(
        [this](const CosmeticItemList&) { shouldSendEquipmentUpdatedEvent = true; });
    modsSubscription_ = record.OnEquippedModsUpdated.Subscribe(
        [this](const EquippableModList&) { shouldSendEquipmentUpdatedEvent = true; });
}

void EquipmentAnalytics::OnDisable()
{
    const SaveState& record = DataManager::instance().saveState;
    // When the record has no data the flag stays up, so the change is reported by a later
    // OnDisable that finds data.
    if (!shouldSendEquipmentUpdatedEvent || !record.Data())
        return;
    shouldSendEquipmentUpdatedEvent = false;
    const auto& mods = record.EquippedMods().ModIds;
    // Fills an unused slot with a word, so both mod keys are sent each time: a single mod with id
    // 4 gives mod_1 "4" and mod_2 "none".
    const auto modSlot = [&mods](std::size_t i) {
        return i < mods.size() ? std::to_string(mods[i]) : std::string("none");
    };
    const std::vector<std::pair<std::string, std::string>> values{
        {"ninja", std::to_string(record.GetEquippedCosmeticItemByType(CosmeticType::SKIN))},
        {"accessory", std::to_string(record.GetEquippedCosmeticItemByType(CosmeticType::ACCESSORY))},
        {"effect", std::to_string(record.GetEquippedCosmeticItemByType(CosmeticType::PLAYER_EFFECT))},
        {"mod_1", modSlot(0)},
        {"mod_2", modSlot(1)},
    };
    std::string message =
        std::string("[EquipmentAnalytics] Sending analytics event \"") + EVENT_NAME + "\" with data: ";
    AnalyticsData data;
    for (const auto& [key, value] : values) {
        message += "\n" + key + ": " + value;
        data[key] = value;
    }
    Log::Info(message);
    Services::Current().Events().CustomEvent(EVENT_NAME, data);
}

void EquipmentAnalytics::OnDestroy()
{
    itemsSubscription_.Reset();
    modsSubscription_.Reset();
}
