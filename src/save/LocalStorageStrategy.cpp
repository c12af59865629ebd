/*
 * Keeps the record as one Base64 file and sets aside what it can't read before a new save takes
 * its place. Reading ends in one of three ways: no file, a file that can't be opened, which is
 * moved away, or text that doesn't decode, which is copied. Save writes on a worker and polls it
 * once a frame, while StoreText writes on the calling thread. Both share the static Write, and
 * pendingWrite_ holds the worker's result until someone collects it.
 */
#include "save/LocalStorageStrategy.h"

#include "platform/Background.h"
#include "platform/Base64.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

using engine::Base64;

#include <cerrno>
#include <chrono>
#include <cstring>

LocalStorageStrategy::LocalStorageStrategy(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

LocalStorageStrategy::~LocalStorageStrategy() { FinishPendingWrite(); }

void LocalStorageStrategy::FinishPendingWrite()
{
    // The future is valid only between the start of a write and the collection of its result, so
    // with nothing pending this returns at once. Otherwise get() blocks until the worker is done,
    // and the result is dropped.
    if (pendingWrite_.valid())
        pendingWrite_.get();
}

StorageResult LocalStorageStrategy::ReadStoredText()
{
    // Without this wait the read could still find the record from before the running save.
    FinishPendingWrite();
    const auto path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {StorageRequestState::Failure, "Could not find file '" + path.string() + "'."};
    // Cleared so that an error left over from an earlier call isn't reported as the reason for
    // this one.
    errno = 0;
    auto text = engine::FileIO::ReadFile(path);
    if (!text) {
        // Taken before the file is moved aside, because those file operations can change errno.
        const std::string why = std::strerror(errno);
        SetAsideUnreadableFile();
        return {StorageRequestState::Failure, "Could not read file '" + path.string() + "': " + why};
    }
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

// Age 0 gives "quor.dat.unreadable" and age 2 gives "quor.dat.unreadable.2".
std::filesystem::path LocalStorageStrategy::UnreadableCopyPath(int age) const
{
    std::string name = UNREADABLE_COPY_NAME;
    if (age > 0)
        name += "." + std::to_string(age);
    return dataFolder_ / name;
}

void LocalStorageStrategy::MakeRoomForUnreadableCopy()
{
    // The newest copy has the plain name; older ones step back one number, the oldest goes.
    std::error_code ec;
    std::filesystem::remove(UnreadableCopyPath(MAX_UNREADABLE_COPIES - 1), ec);
    // Goes from old to new so that each target name is already free. With 5 copies, number 4 has
    // been removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and the plain name becomes 1. Gaps
    // in the numbering are skipped.
    for (int age = MAX_UNREADABLE_COPIES - 2; age >= 0; --age)
        if (std::filesystem::exists(UnreadableCopyPath(age), ec))
            std::filesystem::rename(UnreadableCopyPath(age), UnreadableCopyPath(age + 1), ec);
}

void LocalStorageStrategy::SetAsideUnreadableFile()
{
    // A file this program may not read (or a folder in its place) may still hold a good record:
    // moved aside whole, it is neither replaced by the next save nor in that save's way.
    MakeRoomForUnreadableCopy();
    std::error_code ec;
    std::filesystem::rename(FilePath(), UnreadableCopyPath(0), ec);
    if (ec)
        engine::Log::Warning("[LocalStorageStrategy] Could not set the unreadable save aside: " + ec.message());
    else
        engine::Log::Warning(std::string("[LocalStorageStrategy] Unreadable save kept as ") + UNREADABLE_COPY_NAME);
}

void LocalStorageStrategy::KeepUnreadableCopy()
{
    const auto unreadable = engine::FileIO::ReadFile(FilePath());
    if (!unreadable)
        return;
    // The same file met again (its replacement was never written) is kept once.
    if (engine::FileIO::ReadFile(UnreadableCopyPath(0)) == unreadable)
        return;
    // Comes after both early returns, so an old copy is pushed out only when there is a new one to
    // store.
    MakeRoomForUnreadableCopy();
    std::string error;
    if (!engine::FileIO::WriteFileAtomic(UnreadableCopyPath(0), *unreadable, error))
        engine::Log::Warning("[LocalStorageStrategy] Could not keep a copy of the unreadable save: " + error);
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
    // The worker gets its own path and text and calls a static function, so it doesn't use this
    // object while the frames go on.
    pendingWrite_ = engine::RunInBackground(
        [path = FilePath(), text = std::move(jsonData)] { return LocalStorageStrategy::Write(path, text); });
    // A wait of zero seconds only asks whether the write is done; a longer one would hold up the
    // frame.
    while (pendingWrite_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await engine::NextFrame();
    StorageResult result = pendingWrite_.get();
    onSaveComplete(result.state, result.text);
}
