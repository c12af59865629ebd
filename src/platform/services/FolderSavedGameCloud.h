#pragma once

#include "platform/services/MainThreadQueue.h"
#include "platform/services/SavedGameCloud.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

// The desktop's saved-game cloud: a folder that the player may keep in a synced location (the
// synced folder is their cloud). A saved game "quor.dat" is the data file "quor.dat" plus the
// metadata file "quor.dat.meta" (JSON: played time, description, time of the commit).
//
// Sync tools that see two devices change the same file keep both, naming the second after the
// first with a marker before the extension: "quor (conflicted copy 2026-03-04).dat" or
// "quor.sync-conflict-20260304-140000-ABC.dat", its metadata beside it with the same marker
// ("quor.dat (conflicted copy 2026-03-04).meta"). Any file named like that whose marker mentions
// a conflict is a copy of the saved game. Opening resolves the copies: the winner becomes the saved
// game and the other copies are removed, as a cloud service discards the losing version.
class FolderSavedGameCloud : public SavedGameCloud {
public:
    // `isSignedIn`, when given, is asked before every request: the real service answers only a
    // signed-in player.
    FolderSavedGameCloud(std::filesystem::path folder, MainThreadQueue& queue, std::function<bool()> isSignedIn = {});

    static std::filesystem::path DefaultFolder(const std::filesystem::path& dataDir) { return dataDir / "cloud"; }

    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback done) override;
    // Offers the copies two at a time, the longest played first; the files stay as they are until
    // the choice comes.
    void OpenWithManualConflictResolution(const std::string& filename, DataSource source, ConflictCallback conflict,
                                          OpenCallback done) override;
    void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) override;
    bool RequiresNetwork() const override { return false; }
    void CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                      CommitCallback done) override;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path DataFile(const std::string& filename) const { return folder_ / filename; }
    std::filesystem::path MetadataFile(const std::string& filename) const { return folder_ / (filename + ".meta"); }

    // Writes a metadata file the way a commit does (also used to lay out test folders).
    static bool WriteMetadata(const std::filesystem::path& file, const SavedGameMetadata& metadata);
    static SavedGameMetadata ReadMetadata(const std::filesystem::path& file, const std::string& filename);

    static bool IsValidName(const std::string& filename);

private:
    class FolderConflictResolver;

    struct Copy {
        std::filesystem::path data;
        std::filesystem::path metadata;
        SavedGameMetadata info;
    };

    std::vector<Copy> FindConflictCopies(const std::string& filename) const;
    SavedGameRequestStatus ResolveConflicts(const std::string& filename, ConflictResolutionStrategy strategy);
    SavedGameRequestStatus Check(const SavedGameHandle* game) const;
    SavedGameRequestStatus CheckOpen(const std::string& filename);
    // The main file and its copies, longest played first (the main file first among equals).
    std::vector<Copy> Candidates(const std::string& filename) const;
    // Drops `loser`; when the saved game itself lost, `winner` takes its place.
    bool Settle(const std::string& filename, const Copy& winner, const Copy& loser);

    template <typename Callback, typename... Args> void Answer(Callback done, Args... args)
    {
        queue_.Post(alive_, [done = std::move(done), args...]() mutable {
            if (done)
                done(std::move(args)...);
        });
    }

    std::filesystem::path folder_;
    MainThreadQueue& queue_;
    std::function<bool()> isSignedIn_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
