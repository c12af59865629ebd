#pragma once

#include "platform/Event.h"
#include "platform/services/CloudKeyValueStore.h"
#include "save/StorageStrategy.h"

#include <memory>
#include <optional>

// The record under one key of the cloud key-value store, as its UTF-8 JSON. When another device
// changes the key, the copy with the most play time is written back, so the store never ends on
// a record with less progress than one it has seen.
class iCloudStorageStrategy : public StorageStrategy {
public:
    static constexpr const char* SAVE_KEY = "Quor_Save_Data";
    // Real seconds an answer of the store is waited for, as in the saved-game back end.
    static constexpr float SERVICE_ANSWER_TIMEOUT = 20.0f;

    // `inMemoryPlayedMs` tells the play time of the record the game holds now.
    iCloudStorageStrategy(engine::CloudKeyValueStore& store, std::function<std::int64_t()> inMemoryPlayedMs);

    const char* ClassName() const override { return "iCloudStorageStrategy"; }
    engine::Task Load(LoadCallback onLoadComplete) override;
    engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) override;

    // The store cannot be reached from this build; the cloud panel does not offer it.
    static bool isICloudAvailable() { return false; }

    // The store's notifications.
    void OnCloundInitAction(bool success);
    void OnCloudDataReceivedAction(const engine::KeyValueItem& item);
    void HandleOnStoreDidChangeExternally(const std::vector<engine::KeyValueItem>& items);

private:
    engine::CloudKeyValueStore& store_;
    std::function<std::int64_t()> inMemoryPlayedMs_;
    bool dataReceived = false;
    std::optional<engine::KeyValueItem> loadData;
    engine::Event<bool>::Subscription initSubscription_;
    engine::Event<const engine::KeyValueItem&>::Subscription dataSubscription_;
    engine::Event<const std::vector<engine::KeyValueItem>&>::Subscription changeSubscription_;
};
