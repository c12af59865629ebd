/*
 * Answers each saved-game request with InternalError through the main-thread queue, so a caller's
 * callback does not run inside the request itself.
 */
#include "platform/services/browser/UnavailableSavedGameCloud.h"

namespace engine {

void UnavailableSavedGameCloud::OpenWithAutomaticConflictResolution(const std::string&, DataSource,
                                                                    ConflictResolutionStrategy, OpenCallback done)
{
    queue_.Post(alive_, [done = std::move(done)] {
        if (done)
            done(SavedGameRequestStatus::InternalError, nullptr);
    });
}

void UnavailableSavedGameCloud::ReadBinaryData(const SavedGameHandle&, ReadCallback done)
{
    queue_.Post(alive_, [done = std::move(done)] {
        if (done)
            done(SavedGameRequestStatus::InternalError, {});
    });
}

void UnavailableSavedGameCloud::CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate&, Bytes,
                                             CommitCallback done)
{
    // The handle is captured by value, which keeps the game alive until the callback gets it back
    // unchanged.
    queue_.Post(alive_, [game, done = std::move(done)] {
        if (done)
            done(SavedGameRequestStatus::InternalError, game);
    });
}

} // namespace engine
