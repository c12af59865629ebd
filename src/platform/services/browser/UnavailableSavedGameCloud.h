#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/SavedGameCloud.h"

#include <memory>

namespace engine {

// A page has no saved-game cloud to reach: every request answers InternalError on a later frame,
// so the game keeps its record locally and says the cloud is not there, as it does when the
// desktop's cloud folder cannot be read.
class UnavailableSavedGameCloud : public SavedGameCloud {
public:
    explicit UnavailableSavedGameCloud(MainThreadQueue& queue) : queue_(queue) {}

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback done) override;
    void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                      CommitCallback done) override;

private:
    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
