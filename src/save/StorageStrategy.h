#pragma once

#include "platform/Task.h"
#include "shared/StorageRequestState.h"

#include <functional>
#include <optional>
#include <string>

// What a back end answers: on success the record's JSON text (load) or nothing (save); on
// failure a message saying why.
struct StorageResult {
    StorageRequestState state = StorageRequestState::Failure;
    std::string text;
};

// A place the record can be kept: the local file or a cloud service. Both operations are tasks
// that call their callback exactly once, possibly on a later frame than the one they end on;
// callers wait for both.
class StorageStrategy {
public:
    using LoadCallback = std::function<void(StorageRequestState, const std::string& jsonOrMessage)>;
    using SaveCallback = std::function<void(StorageRequestState, const std::string& message)>;

    virtual ~StorageStrategy() = default;

    // The name the log lines give the back end ("LocalStorageStrategy").
    virtual const char* ClassName() const = 0;
    virtual engine::Task Load(LoadCallback onLoadComplete) = 0;
    virtual engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) = 0;
    // Called when what Load handed back could not be used as a record, before anything may
    // replace it; a back end that can keep the unusable copy aside does so.
    virtual void KeepUnreadableCopy() {}
    // Stores at once, without a task, when the back end can (for quitting); none when it cannot.
    virtual std::optional<StorageResult> SaveNow(const std::string& jsonData) { return std::nullopt; }
};
