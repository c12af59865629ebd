/*
 * Keeps saved games in a map by filename and runs each operation on it at once; only the answer
 * waits for the queue. Each operation counts itself, takes its scripted status, does its work only
 * on Success and hands the outcome to Answer. With answerNothing set, the work and the counting
 * still happen, but no callback is posted.
 */
#include "platform/services/fakes/FakeSavedGameCloud.h"

namespace engine {

SavedGameRequestStatus FakeSavedGameCloud::Take(std::optional<SavedGameRequestStatus>& scripted)
{
    const auto status = scripted.value_or(SavedGameRequestStatus::Success);
    // Clearing the script makes it apply once; the next operation of that kind succeeds again by
    // default.
    scripted.reset();
    return status;
}

void FakeSavedGameCloud::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                             ConflictResolutionStrategy, OpenCallback done)
{
    ++opens;
    const auto status = Take(failNextOpen);
    SavedGameHandle game;
    if (status == SavedGameRequestStatus::Success) {
        // Opening an unknown filename creates an empty game under it. On a scripted failure
        // nothing is created and the handle stays null.
        auto& stored = games[filename];
        stored.metadata.filename = filename;
        game = std::make_shared<SavedGame>(stored.metadata);
    }
    Answer([done = std::move(done), status, game] { done(status, game); });
}

void FakeSavedGameCloud::ReadBinaryData(const SavedGameHandle& game, ReadCallback done)
{
    ++reads;
    auto status = Take(failNextRead);
    // A scripted failure wins over the handle check, so BadInputError appears only when no other
    // failure was asked for.
    if (status == SavedGameRequestStatus::Success && !IsOpen(game))
        status = SavedGameRequestStatus::BadInputError;
    Bytes data;
    if (status == SavedGameRequestStatus::Success)
        data = games[game->Filename()].data;
    Answer([done = std::move(done), status, data = std::move(data)] { done(status, data); });
}

void FakeSavedGameCloud::CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                                      CommitCallback done)
{
    ++commits;
    auto status = Take(failNextCommit);
    if (status == SavedGameRequestStatus::Success && !IsOpen(game))
        status = SavedGameRequestStatus::BadInputError;
    if (status == SavedGameRequestStatus::Success) {
        auto& stored = games[game->Filename()];
        stored.data = std::move(data);
        // Fields the update leaves unset keep their stored values.
        if (update.playedTime)
            stored.metadata.totalTimePlayed = *update.playedTime;
        if (update.description)
            stored.metadata.description = *update.description;
        stored.metadata.lastModified = std::chrono::system_clock::now();
        game->SetMetadata(stored.metadata);
        // Closing ends the handle's use: the game has to be opened again before another read or
        // commit.
        game->Close();
    }
    Answer([done = std::move(done), status, game] { done(status, game); });
}

} // namespace engine
