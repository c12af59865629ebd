#include "save/LocalStorageStrategy.h"

#include "platform/Background.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Base64.h"

using engine::Base64;

#include <cerrno>
#include <chrono>
#include <cstring>

LocalStorageStrategy::LocalStorageStrategy(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

LocalStorageStrategy::~LocalStorageStrategy() { FinishPendingWrite(); }

void LocalStorageStrategy::FinishPendingWrite()
{
    if (pendingWrite_.valid())
        pendingWrite_.get();
}

StorageResult LocalStorageStrategy::ReadStoredText()
{
    FinishPendingWrite();
    const auto path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {StorageRequestState::Failure, "Could not find file '" + path.string() + "'."};
    errno = 0;
    auto text = engine::FileIO::ReadFile(path);
    if (!text)
        return {StorageRequestState::Failure, "Could not read file '" + path.string() + "': " + std::strerror(errno)};
    std::string error;
    auto bytes = Base64::Decode(*text, &error);
    if (!bytes) {
        KeepUnreadableCopy();
        return {StorageRequestState::Failure, error};
    }
    // The JSON reader checks the UTF-8 itself.
    return {StorageRequestState::Success, std::move(*bytes)};
}

StorageResult LocalStorageStrategy::Write(const std::filesystem::path& file, const std::string& jsonData)
{
    std::string error;
    if (!engine::FileIO::WriteFileAtomic(file, Base64::Encode(jsonData), error))
        return {StorageRequestState::Failure, "Local save failed: " + error};
    return {StorageRequestState::Success, ""};
}

StorageResult LocalStorageStrategy::StoreText(const std::string& jsonData)
{
    FinishPendingWrite();
    return Write(FilePath(), jsonData);
}

void LocalStorageStrategy::KeepUnreadableCopy()
{
    std::error_code ec;
    std::filesystem::copy_file(FilePath(), dataFolder_ / UNREADABLE_COPY_NAME,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        engine::Log::Warning("[LocalStorageStrategy] Could not keep a copy of the unreadable save: " + ec.message());
    else
        engine::Log::Warning(std::string("[LocalStorageStrategy] Unreadable save kept as ") + UNREADABLE_COPY_NAME);
}

engine::Task LocalStorageStrategy::Load(LoadCallback onLoadComplete)
{
    StorageResult result = ReadStoredText();
    onLoadComplete(result.state, result.text);
    co_return;
}

engine::Task LocalStorageStrategy::Save(std::string jsonData, SaveCallback onSaveComplete)
{
    FinishPendingWrite();
    pendingWrite_ = engine::RunInBackground(
        [path = FilePath(), text = std::move(jsonData)] { return LocalStorageStrategy::Write(path, text); });
    while (pendingWrite_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await engine::NextFrame();
    StorageResult result = pendingWrite_.get();
    onSaveComplete(result.state, result.text);
}
