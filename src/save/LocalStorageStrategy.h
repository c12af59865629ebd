#pragma once

#include "save/StorageStrategy.h"

#include <filesystem>

// The record on this device: the Base64 text of its UTF-8 JSON in "quor.dat" in the data folder.
// Writes go through a temporary file that is flushed and renamed over the old one, so a save that
// dies half-way leaves the previous record whole.
class LocalStorageStrategy : public StorageStrategy {
public:
    static constexpr const char* SAVE_NAME = "quor.dat";
    // Where a file that could not be read is kept, so that the save replacing it loses nothing
    // for good.
    static constexpr const char* UNREADABLE_COPY_NAME = "quor.dat.unreadable";

    explicit LocalStorageStrategy(std::filesystem::path dataFolder);

    const char* ClassName() const override { return "LocalStorageStrategy"; }
    // Both finish in their first step.
    engine::Task Load(LoadCallback onLoadComplete) override;
    engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) override;
    void KeepUnreadableCopy() override;
    std::optional<StorageResult> SaveNow(const std::string& jsonData) override { return StoreText(jsonData); }

    // The same work without a task, for start-up tools, quitting and tests.
    StorageResult ReadStoredText();
    StorageResult StoreText(const std::string& jsonData) const;

    std::filesystem::path FilePath() const { return dataFolder_ / SAVE_NAME; }

private:
    std::filesystem::path dataFolder_;
};
