#pragma once

#include "platform/services/SavedGameCloud.h"
#include "save/StorageStrategy.h"

#include <ctime>
#include <memory>

// The record as one saved game of the game-services cloud: its UTF-8 JSON, without the local
// file's Base64. Every load and save opens the saved game afresh, and it is closed again when the
// service answers, so nothing stays open between operations.
//
// A service that never answers would hold the player's cloud request (and the input blocker)
// for good, so each answer is waited for a limited real time; a late answer is then ignored.
// While the player chooses between two conflicting copies the clock stands still.
class GooglePlaySaveStrategy : public StorageStrategy {
public:
    enum class FileAccessState : int {
        FileClosed = 0,
        OpeningFile = 1,
        FileOpen = 2,
        WritingToFile = 3,
        ReadingFromFile = 4
    };

    static constexpr const char* SAVE_NAME = "quor.dat";
    static constexpr float SERVICE_ANSWER_TIMEOUT = 20.0f;

    // `conflictResolver` is asked when the cloud holds two copies that disagree; without one the
    // service keeps the copy with the longest play time.
    GooglePlaySaveStrategy(engine::SavedGameCloud& cloud, engine::SavedGameCloud::ConflictCallback conflictResolver);
    ~GooglePlaySaveStrategy() override;

    const char* ClassName() const override { return "GooglePlaySaveStrategy"; }
    engine::Task Load(LoadCallback onLoadComplete) override;
    engine::Task Save(std::string jsonData, SaveCallback onSaveComplete) override;

    FileAccessState State() const { return state; }
    bool IsConflictPending() const { return conflictPending_; }

    // "Cloud Save - Apr 5, 2018 - 14:03:07" for that local time.
    static std::string Description(std::tm localTime);

private:
    engine::Task TryOpenFile();
    engine::Task OpenSavedGame();
    // Waits one frame at a time while the state is `busy`; false when the service did not answer
    // in time (the state is then FileClosed and the late answer will be dropped).
    engine::Task WaitWhile(FileAccessState busy, bool& answered);
    bool IsFileOpen() const;
    engine::SavedGameCloud::ConflictCallback TrackedResolver();
    // Wraps an answer so that it is dropped once its request has timed out or we are gone.
    template <typename F> auto Current(F handle);

    void OnOpened(engine::SavedGameRequestStatus status, engine::SavedGameHandle game);
    void OnRead(engine::SavedGameRequestStatus status, const engine::Bytes& bytes, const LoadCallback& onLoadComplete);
    void OnCommitted(engine::SavedGameRequestStatus status, const SaveCallback& onSaveComplete);

    engine::SavedGameCloud& cloud_;
    engine::SavedGameCloud::ConflictCallback conflictResolver;
    engine::SavedGameHandle currentOpenFile;
    FileAccessState state = FileAccessState::FileClosed;
    bool conflictPending_ = false;
    int request_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
