/*
 * Keeps the save record under one key of a cloud key-value store and answers Load and Save through
 * callbacks. The store replies by events: Load sends a request and then polls a flag frame by
 * frame, which the data handler sets when it files the item. Save hands its bytes over and
 * finishes without waiting a frame. Separately, changes made outside the game are weighed by play
 * time against the last loaded item and the record in memory.
 */
#include "save/iCloudStorageStrategy.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "save/CloudRecordCheck.h"
#include "save/CloudSyncController.h"
#include "save/DataStoreJson.h"

using engine::Log;

iCloudStorageStrategy::iCloudStorageStrategy(engine::CloudKeyValueStore& store,
                                             std::function<std::int64_t()> inMemoryPlayedMs)
    : store_(store), inMemoryPlayedMs_(std::move(inMemoryPlayedMs))
{
    // The handlers capture a bare this, so none may run after the object is gone; the
    // subscriptions are therefore held as members.
    initSubscription_ = store_.Initialized.Subscribe([this](bool success) { OnCloundInitAction(success); });
    dataSubscription_ =
        store_.DataReceived.Subscribe([this](const engine::KeyValueItem& item) { OnCloudDataReceivedAction(item); });
    changeSubscription_ = store_.ChangedExternally.Subscribe(
        [this](const std::vector<engine::KeyValueItem>& items) { HandleOnStoreDidChangeExternally(items); });
}

void iCloudStorageStrategy::OnCloundInitAction(bool success)
{
    if (!success)
        CloudSyncController::ShowCloudSyncAlert("cloud_fail");
}

void iCloudStorageStrategy::OnCloudDataReceivedAction(const engine::KeyValueItem& item)
{
    // Another key's item must not set the flag, or Load would stop waiting and judge whatever was
    // loaded before.
    if (item.key != SAVE_KEY)
        return;
    dataReceived = true;
    loadData = item;
    if (item.IsEmpty()) {
        CloudSyncController::ShowCloudSyncAlert("cloud_load_no_data");
        return;
    }
    const auto refusal = CloudRecordCheck::Check(engine::ToText(*item.value));
    CloudSyncController::ShowCloudSyncAlert(refusal ? refusal->alertKey : "cloud_load_success");
}

engine::Task iCloudStorageStrategy::Load(LoadCallback onLoadComplete)
{
    // Cleared before the request, not after: an answer delivered during the call still counts,
    // while one left from an earlier Load cannot end this wait.
    dataReceived = false;
    store_.RequestValue(SAVE_KEY);
    float waited = 0.0f;
    while (!dataReceived) {
        if (waited > SERVICE_ANSWER_TIMEOUT) {
            onLoadComplete(StorageRequestState::Failure, "iCloud request timed out");
            CloudSyncController::ShowCloudSyncAlert("cloud_fail");
            co_return;
        }
        // Unscaled time keeps the timeout running while the game is paused by a zero time scale.
        waited += engine::Engine::Current().time().unscaledDeltaTime();
        co_await engine::NextFrame();
    }
    if (!loadData || loadData->IsEmpty()) {
        onLoadComplete(StorageRequestState::Failure, "No Data yet");
        co_return;
    }
    Log::Info("[iCloudStorageStrategy] - Load() - iCloud data received. attempting to load as json");
    const std::string text = engine::ToText(*loadData->value);
    if (auto refusal = CloudRecordCheck::Check(text)) {
        onLoadComplete(StorageRequestState::Failure, refusal->message);
        co_return;
    }
    Log::Info("[iCloudStorageStrategy] - Load() - Returning json string: " + text);
    onLoadComplete(StorageRequestState::Success, text);
}

engine::Task iCloudStorageStrategy::Save(std::string jsonData, SaveCallback onSaveComplete)
{
    Log::Info("Attempting to save using iCloudStorageStrategy");
    if (!store_.SetValue(SAVE_KEY, engine::ToBytes(jsonData))) {
        onSaveComplete(StorageRequestState::Failure, "iCloud save failed: the store did not keep the value");
        CloudSyncController::ShowCloudSyncAlert("cloud_fail");
        co_return;
    }
    Log::Info(std::string("[iCloudStorageStrategy] - Save() - Setting save ") + SAVE_KEY +
              " for Data (bytes[]) : " + jsonData);
    CloudSyncController::ShowCloudSyncAlert("cloud_save_success");
    onSaveComplete(StorageRequestState::Success, "");
    co_return;
}

void iCloudStorageStrategy::HandleOnStoreDidChangeExternally(const std::vector<engine::KeyValueItem>& items)
{
    std::optional<std::string> candidate;
    for (const auto& item : items) {
        if (item.key != SAVE_KEY)
            continue;
        if (!loadData)
            loadData = item;
        // A removed value, or text that does not read as a record, is passed over and so cannot
        // become the candidate.
        const auto incoming = item.value ? CloudRecordCheck::Read(engine::ToText(*item.value)) : std::nullopt;
        if (!incoming) {
            Log::Warning(std::string("[iCloudStorageStrategy] Outside change of ") + SAVE_KEY +
                         " is not a save, ignored");
            continue;
        }
        const auto known = loadData->value ? CloudRecordCheck::Read(engine::ToText(*loadData->value)) : std::nullopt;
        const std::int64_t knownPlayed = known ? known->TimePlayedMS : 0;
        const std::int64_t inMemoryPlayed = inMemoryPlayedMs_ ? inMemoryPlayedMs_() : 0;
        // The incoming record must beat both times, and a tie loses. With 5000 loaded and 7000 in
        // memory, 6000 is ignored and 8000 becomes the candidate; a loaded item that cannot be
        // read counts as 0.
        if (knownPlayed < incoming->TimePlayedMS && inMemoryPlayed < incoming->TimePlayedMS)
            candidate = DataStoreJson::Write(*incoming);
    }
    if (!candidate)
        return;
    store_.SetValue(SAVE_KEY, engine::ToBytes(*candidate));
    Log::Info("iCloud save updated after resolving conflicting saves");
}
