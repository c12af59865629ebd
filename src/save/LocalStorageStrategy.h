#pragma once

#include "save/StorageStrategy.h"

#include <filesystem>
#include <future>

// The record on this device: the Base64 text of its UTF-8 JSON in "quor.dat" in the data folder.
// Writes go through a temporary file that is flushed and renamed over the old one, so a save that
// dies half-way leaves the previous record whole. Flushing to disk takes milliseconds, so a
// save's write runs on a worker thread while the frames go on; one write at a time.
class LocalStorageStrategy : public StorageStrategy {
public:
    static constexpr const char* SAVE_NAME = "quor.dat";
    // Where a file that could not be read is kept, so that the save replacing it loses nothing
    // for good.
    // Older copies are numbered from 1, oldest last; only so many are kept.
    static constexpr const char* UNREADABLE_COPY_NAME = "quor.dat.unreadable";
    static constexpr int MAX_UNREADABLE_COPIES = 5;

    explicit LocalStorageStrategy(std::filesystem::path dataFolder);
    // Waits for a write still on its way to disk.
    ~LocalStorageStrategy() override;

    const char* ClassName() const override { return "LocalStorageStrategy"; }
    // Finishes in its first step.
    engine::Task Load(LoadCallback onLoadComplete) override;
    // Answers on the frame after the file is on disk.
    engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) override;
    void KeepUnreadableCopy() override;
    std::optional<StorageResult> SaveNow(const std::string& jsonData) override { return StoreText(jsonData); }

    // The same work without a task, for quitting, tools and tests; StoreText waits for a write
    // still running first.
    StorageResult ReadStoredText();
    StorageResult StoreText(const std::string& jsonData);

    std::filesystem::path FilePath() const { return dataFolder_ / SAVE_NAME; }
    // Where the unreadable file kept `age` files ago lies (0: the newest).
    std::filesystem::path UnreadableCopyPath(int age) const;

private:
    // Touches no game state and logs nothing, so it may run on a worker.
    static StorageResult Write(const std::filesystem::path& file, const std::string& jsonData);
    void FinishPendingWrite();
    void MakeRoomForUnreadableCopy();
    void SetAsideUnreadableFile();

    std::filesystem::path dataFolder_;
    std::future<StorageResult> pendingWrite_;
};
