#pragma once

#include "platform/services/Bytes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// How a saved-game request ended. Only Success is a success; callers report the others by name.
enum class SavedGameRequestStatus {
    Success,
    AuthenticationError, // the player is not signed in to game services
    BadInputError,       // a bad name, or a handle that is not open
    InternalError,       // the storage itself failed (unreadable folder, disk full)
    TimeoutError,
};
const char* ToString(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// When copies of one saved game disagree, which one wins.
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
    std::string filename;
    std::chrono::milliseconds totalTimePlayed{0};
    std::string description;
    std::chrono::system_clock::time_point lastModified{};
};

// A saved game opened for one operation. It closes when an update is committed (or when its
// owner drops it); a closed handle can be neither read nor committed.
class SavedGame {
public:
    explicit SavedGame(SavedGameMetadata metadata) : metadata_(std::move(metadata)) {}

    const SavedGameMetadata& Metadata() const { return metadata_; }
    const std::string& Filename() const { return metadata_.filename; }
    bool IsOpen() const { return open_; }

    // For the service that issued the handle.
    void Close() { open_ = false; }
    void SetMetadata(SavedGameMetadata metadata) { metadata_ = std::move(metadata); }

private:
    SavedGameMetadata metadata_;
    bool open_ = true;
};
using SavedGameHandle = std::shared_ptr<SavedGame>;

// What a commit changes in the metadata; unset members keep their value.
struct SavedGameMetadataUpdate {
    std::optional<std::chrono::milliseconds> playedTime;
    std::optional<std::string> description;
};

// Picks the winner of one conflict: the service keeps the chosen copy, drops the other, and goes on
// with the open. Only the first choice counts.
class SavedGameConflictResolver {
public:
    virtual ~SavedGameConflictResolver() = default;
    virtual void ChooseMetadata(const SavedGameHandle& chosen) = 0;
    // No choice will come (the game closed the dialog): the open fails and every copy stays.
    virtual void Abandon() = 0;
};

// The saved-game cloud of the game-services platform. Every answer arrives on the frame thread
// on a later frame, never inside the call that asked.
class SavedGameCloud {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameHandle)>;
    // Two copies that disagree, with their data. Nothing in the cloud changes until the resolver
    // is given a choice, so a copy is never lost while the player looks at both.
    using ConflictCallback =
        std::function<void(std::shared_ptr<SavedGameConflictResolver> resolver, SavedGameHandle original,
                           Bytes originalData, SavedGameHandle unmerged, Bytes unmergedData)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, Bytes)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, SavedGameHandle)>;

    virtual ~SavedGameCloud() = default;

    // Opens the saved game (creating an empty one when there is none), after resolving any
    // conflicting copies by the strategy.
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy, OpenCallback done) = 0;
    // Opens the saved game, handing conflicting copies to `conflict` a pair at a time; the open
    // answers after the last choice. `original` is the copy the longest-playtime rule would keep.
    // A service without manual resolution resolves by that rule.
    virtual void OpenWithManualConflictResolution(const std::string& filename, DataSource source,
                                                  ConflictCallback conflict, OpenCallback done)
    {
        OpenWithAutomaticConflictResolution(filename, source, ConflictResolutionStrategy::UseLongestPlaytime,
                                            std::move(done));
    }
    virtual void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) = 0;
    // Writes the bytes and the metadata change, then closes the handle.
    virtual void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                              CommitCallback done) = 0;
    virtual bool IsOpen(const SavedGameHandle& game) const { return game && game->IsOpen(); }
    // Whether requests need the internet; a cloud kept in a folder does not (its sync tool does).
    virtual bool RequiresNetwork() const { return true; }
};

} // namespace engine
