#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/SavedGameCloud.h"

#include <map>
#include <memory>
#include <optional>

namespace engine {

// An in-memory saved-game cloud. Each operation can be made to fail with a chosen status, or to
// never answer (a service that hangs); otherwise it answers on a later frame like the real one.
class FakeSavedGameCloud : public SavedGameCloud {
public:
    struct Stored {
        Bytes data;
        SavedGameMetadata metadata;
    };

    explicit FakeSavedGameCloud(MainThreadQueue& queue) : queue_(queue) {}

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback done) override;
    void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                      CommitCallback done) override;

    // Scripting: the status the next operation of that kind answers with (once).
    std::optional<SavedGameRequestStatus> failNextOpen, failNextRead, failNextCommit;
    bool answerNothing = false;

    std::map<std::string, Stored> games;
    int opens = 0, reads = 0, commits = 0;

private:
    static SavedGameRequestStatus Take(std::optional<SavedGameRequestStatus>& scripted);
    template <typename F> void Answer(F task)
    {
        if (!answerNothing)
            queue_.Post(alive_, std::move(task));
    }

    MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
