/*
 * Keeps each saved game as a data file and a JSON metadata file in a folder that a sync tool may
 * also write to, and treats that tool's conflict files as rival copies. An open first checks
 * sign-in, name and folder, then settles the copies: by strategy, or by asking the game about one
 * pair at a time and opening again after each choice. Reading and committing need an open handle,
 * and a commit closes it. Outcomes go back through Answer, questions through queue_.
 */
#include "platform/services/FolderSavedGameCloud.h"

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/services/TimeText.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

const char* ToString(SavedGameRequestStatus status)
{
    switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    }
    return "UnknownStatus";
}

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits "quor.dat" into "quor" and ".dat"; a name without a dot has no extension.
std::pair<std::string, std::string> StemAndExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    // A dot in first place starts a hidden file's name, not an extension, so ".dat" is all stem.
    if (dot == std::string::npos || dot == 0)
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

// The marker a sync tool put into `candidate`, a copy of `original`; empty when it is no copy.
std::string ConflictMarker(const std::string& original, const std::string& candidate)
{
    const auto [stem, ext] = StemAndExtension(original);
    // The length test comes first: it leaves at least one character for the marker and keeps the
    // subtraction in the last compare from wrapping below zero.
    if (candidate == original || candidate.size() <= stem.size() + ext.size() ||
        candidate.compare(0, stem.size(), stem) != 0 ||
        candidate.compare(candidate.size() - ext.size(), ext.size(), ext) != 0)
        return {};
    // For "quor.dat" and "quor (conflict 1).dat" this is the text between "quor" and ".dat", "
    // (conflict 1)". For "quor2.dat" it is "2", which lacks the word, so that file counts as a
    // different saved game.
    std::string marker = candidate.substr(stem.size(), candidate.size() - stem.size() - ext.size());
    if (Lower(marker).find("conflict") == std::string::npos)
        return {};
    return marker;
}

// Modification time in whole seconds. A file that cannot be examined gets the clock's epoch, which
// loses to any later time when the most recent save wins.
std::chrono::system_clock::time_point FileTime(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
}

// Strictly greater, so on a tie neither wins and the caller keeps the one it already holds.
bool Wins(const SavedGameMetadata& a, const SavedGameMetadata& b, ConflictResolutionStrategy strategy)
{
    if (strategy == ConflictResolutionStrategy::UseMostRecentlySaved)
        return a.lastModified > b.lastModified;
    return a.totalTimePlayed > b.totalTimePlayed;
}

} // namespace

FolderSavedGameCloud::FolderSavedGameCloud(fs::path folder, MainThreadQueue& queue, std::function<bool()> isSignedIn)
    : folder_(std::move(folder)), queue_(queue), isSignedIn_(std::move(isSignedIn))
{}

bool FolderSavedGameCloud::IsValidName(const std::string& filename)
{
    // Refusing a leading dot also rules out "." and "..", and with the slashes refused below a
    // name cannot point outside the folder. The limit counts bytes, not characters.
    if (filename.empty() || filename.size() > 100 || filename.front() == '.')
        return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter such as "é" would be
    // negative, fall below 0x20 and be refused as control characters.
    return std::none_of(filename.begin(), filename.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

bool FolderSavedGameCloud::WriteMetadata(const fs::path& file, const SavedGameMetadata& metadata)
{
    nlohmann::ordered_json json;
    json["totalTimePlayedMs"] = metadata.totalTimePlayed.count();
    json["description"] = metadata.description;
    json["lastModified"] = TimeText::UtcIso8601(metadata.lastModified);
    return FileIO::WriteFileAtomic(file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// Gives an answer even when the file is missing or broken. The file's own time is set first and
// gives way to the recorded lastModified only if that parses; broken JSON is logged and whatever
// was filled in before the error stays.
SavedGameMetadata FolderSavedGameCloud::ReadMetadata(const fs::path& file, const std::string& filename)
{
    SavedGameMetadata metadata;
    metadata.filename = filename;
    metadata.lastModified = FileTime(file);
    const auto text = FileIO::ReadFile(file);
    if (!text)
        return metadata;
    try {
        const auto json = nlohmann::json::parse(*text);
        metadata.totalTimePlayed = std::chrono::milliseconds(json.value("totalTimePlayedMs", std::int64_t{0}));
        metadata.description = json.value("description", std::string());
        if (auto when = TimeText::ParseUtcIso8601(json.value("lastModified", std::string())))
            metadata.lastModified = *when;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("[SavedGameCloud] Unreadable metadata " + file.string() + ": " + e.what());
    }
    return metadata;
}

std::vector<FolderSavedGameCloud::Copy> FolderSavedGameCloud::FindConflictCopies(const std::string& filename) const
{
    std::vector<Copy> copies;
    std::error_code ec;
    // With the error code, a folder that does not exist yields an empty range instead of an
    // exception, and so no copies.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string candidate = entry.path().filename().string();
        // Metadata files are not candidates themselves; each is looked up below from its data
        // file's marker.
        if (!entry.is_regular_file(ec) || candidate.ends_with(".meta"))
            continue;
        const std::string marker = ConflictMarker(filename, candidate);
        if (marker.empty())
            continue;
        // The metadata copy carries the same marker: "quor.dat" + marker + ".meta".
        Copy copy{entry.path(), folder_ / (filename + marker + ".meta"), {}};
        copy.info = ReadMetadata(copy.metadata, filename);
        // Without a metadata file, ReadMetadata had no file to take a time from, so the data
        // file's time stands in for it.
        if (!fs::exists(copy.metadata, ec))
            copy.info.lastModified = FileTime(copy.data);
        copies.push_back(std::move(copy));
    }
    // Directory order is unspecified; sorting by path makes the choice between equal copies the
    // same on each run.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.data < b.data; });
    return copies;
}

SavedGameRequestStatus FolderSavedGameCloud::ResolveConflicts(const std::string& filename,
                                                              ConflictResolutionStrategy strategy)
{
    auto copies = FindConflictCopies(filename);
    if (copies.empty())
        return SavedGameRequestStatus::Success;

    const Copy main{DataFile(filename), MetadataFile(filename), ReadMetadata(MetadataFile(filename), filename)};
    // The main file starts as the winner and is replaced only by a strictly better copy. With 60
    // minutes in the main file and 90 in two copies, the first copy by path takes over at 90 > 60
    // and the second fails at 90 > 90.
    const Copy* winner = &main;
    for (const auto& copy : copies)
        if (Wins(copy.info, winner->info, strategy))
            winner = &copy;

    if (winner != &main) {
        Log::Info("[SavedGameCloud] " + filename + ": keeping the copy " + winner->data.filename().string());
        // The winner is written over the main file before anything is deleted, so a failure here
        // returns with every copy still in the folder.
        const auto bytes = FileIO::ReadFile(winner->data);
        if (!bytes || !FileIO::WriteFileAtomic(main.data, *bytes) || !WriteMetadata(main.metadata, winner->info))
            return SavedGameRequestStatus::InternalError;
    }
    std::error_code ec;
    // All copies go, the winner's too, since its content now sits in the main file. Removal errors
    // are ignored; a copy left behind is found again at the next open.
    for (const auto& copy : copies) {
        fs::remove(copy.data, ec);
        fs::remove(copy.metadata, ec);
    }
    Log::Info("[SavedGameCloud] " + filename + ": resolved " + std::to_string(copies.size()) + " conflicting cop" +
              (copies.size() == 1 ? "y" : "ies"));
    return SavedGameRequestStatus::Success;
}

// Opens pass null because they have no handle yet. Sign-in is tested first, so a signed-out player
// gets AuthenticationError even with a closed handle. An empty isSignedIn_ means no sign-in is
// required.
SavedGameRequestStatus FolderSavedGameCloud::Check(const SavedGameHandle* game) const
{
    if (isSignedIn_ && !isSignedIn_())
        return SavedGameRequestStatus::AuthenticationError;
    if (game && !IsOpen(*game))
        return SavedGameRequestStatus::BadInputError;
    return SavedGameRequestStatus::Success;
}

SavedGameRequestStatus FolderSavedGameCloud::CheckOpen(const std::string& filename)
{
    auto status = Check(nullptr);
    if (status == SavedGameRequestStatus::Success && !IsValidName(filename))
        status = SavedGameRequestStatus::BadInputError;
    if (status == SavedGameRequestStatus::Success) {
        std::error_code ec;
        // Makes the folder on first use; one that already exists is no error.
        fs::create_directories(folder_, ec);
        if (ec)
            status = SavedGameRequestStatus::InternalError;
    }
    return status;
}

void FolderSavedGameCloud::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                               ConflictResolutionStrategy strategy, OpenCallback done)
{
    auto status = CheckOpen(filename);
    if (status == SavedGameRequestStatus::Success)
        status = ResolveConflicts(filename, strategy);
    SavedGameHandle game;
    // A name with no file yet opens successfully too; that is how a new saved game begins. The
    // first commit creates its files.
    if (status == SavedGameRequestStatus::Success)
        game = std::make_shared<SavedGame>(ReadMetadata(MetadataFile(filename), filename));
    Answer(std::move(done), status, game);
}

// The saved game, if it exists, and its copies, longest playtime first. The manual open compares
// the first two. The main file is added first and the sort is stable, so it stays ahead of a copy
// with equal playtime.
std::vector<FolderSavedGameCloud::Copy> FolderSavedGameCloud::Candidates(const std::string& filename) const
{
    std::vector<Copy> candidates;
    std::error_code ec;
    if (fs::exists(DataFile(filename), ec))
        candidates.push_back(
            {DataFile(filename), MetadataFile(filename), ReadMetadata(MetadataFile(filename), filename)});
    for (auto& copy : FindConflictCopies(filename))
        candidates.push_back(std::move(copy));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Copy& a, const Copy& b) { return a.info.totalTimePlayed > b.info.totalTimePlayed; });
    return candidates;
}

bool FolderSavedGameCloud::Settle(const std::string& filename, const Copy& winner, const Copy& loser)
{
    // Only the loser goes. The saved game itself is replaced only when it lost; a copy that beat
    // another copy stays a copy until it has met the saved game too.
    std::error_code ec;
    const Copy* gone = &loser;
    // The main file must keep its name, so when it loses it takes over the winner's content and
    // the winner's own file is removed. With the main file at 10 minutes and copies at 30 and 20,
    // keeping the longer each time first deletes the 20 copy, then writes the 30 copy into the
    // main file and deletes that copy.
    if (loser.data == DataFile(filename)) {
        const auto bytes = FileIO::ReadFile(winner.data);
        if (!bytes || !FileIO::WriteFileAtomic(loser.data, *bytes) || !WriteMetadata(loser.metadata, winner.info))
            return false;
        gone = &winner;
    }
    fs::remove(gone->data, ec);
    fs::remove(gone->metadata, ec);
    Log::Info("[SavedGameCloud] " + filename + ": kept " + winner.data.filename().string() + " over " +
              loser.data.filename().string());
    return true;
}

// One pair of copies waiting for the game's choice; it goes on with the open once chosen.
class FolderSavedGameCloud::FolderConflictResolver : public SavedGameConflictResolver {
public:
    FolderConflictResolver(FolderSavedGameCloud& cloud, std::string filename, Copy original, Copy unmerged,
                           SavedGameHandle originalGame, ConflictCallback conflict, OpenCallback done)
        : cloud_(cloud), alive_(cloud.alive_), filename_(std::move(filename)), original_(std::move(original)),
          unmerged_(std::move(unmerged)), originalGame_(std::move(originalGame)), conflict_(std::move(conflict)),
          done_(std::move(done))
    {}

    void ChooseMetadata(const SavedGameHandle& chosen) override
    {
        // One decision per resolver: a second call, or one after the cloud is gone, does nothing.
        // The alive_ test has to come before any use of cloud_, which would then be a dangling
        // reference.
        if (chosen_ || alive_.expired())
            return;
        chosen_ = true;
        // Compared by pointer, so the game must pass back the handle it was given; any other
        // handle selects the unmerged copy.
        const bool keepOriginal = chosen == originalGame_;
        if (!cloud_.Settle(filename_, keepOriginal ? original_ : unmerged_, keepOriginal ? unmerged_ : original_)) {
            cloud_.Answer(std::move(done_), SavedGameRequestStatus::InternalError, SavedGameHandle());
            return;
        }
        // Opening again looks at the folder afresh: if copies remain, a new resolver asks about
        // the next pair, otherwise done gets the game. Both callbacks are moved on, which leaves
        // this resolver spent.
        cloud_.OpenWithManualConflictResolution(filename_, DataSource::ReadNetworkOnly, std::move(conflict_),
                                                std::move(done_));
    }

    // Deletes nothing, so the same question comes up at the next open. The caller of the open
    // still gets its answer, with TimeoutError and no handle.
    void Abandon() override
    {
        if (chosen_ || alive_.expired())
            return;
        chosen_ = true;
        Log::Info("[SavedGameCloud] " + filename_ + ": conflict left undecided, every copy kept");
        cloud_.Answer(std::move(done_), SavedGameRequestStatus::TimeoutError, SavedGameHandle());
    }

private:
    FolderSavedGameCloud& cloud_;
    // Weak, so a resolver the game holds on to does not keep the token alive and can tell when the
    // cloud has been destroyed.
    std::weak_ptr<int> alive_;
    std::string filename_;
    Copy original_, unmerged_;
    SavedGameHandle originalGame_;
    ConflictCallback conflict_;
    OpenCallback done_;
    bool chosen_ = false;
};

void FolderSavedGameCloud::OpenWithManualConflictResolution(const std::string& filename, DataSource source,
                                                            ConflictCallback conflict, OpenCallback done)
{
    // With nobody to ask, the longest playtime decides, the same measure that orders Candidates.
    if (!conflict) {
        OpenWithAutomaticConflictResolution(filename, source, ConflictResolutionStrategy::UseLongestPlaytime,
                                            std::move(done));
        return;
    }
    const auto status = CheckOpen(filename);
    auto candidates = status == SavedGameRequestStatus::Success ? Candidates(filename) : std::vector<Copy>{};
    // Fewer than two covers a failed check, a new name and a game without rivals; status carries
    // the failure through to the answer.
    if (candidates.size() < 2) {
        // A lone copy without a main file is the saved game.
        auto resolved = candidates.size() == 1
                            ? ResolveConflicts(filename, ConflictResolutionStrategy::UseLongestPlaytime)
                            : status;
        SavedGameHandle game;
        if (resolved == SavedGameRequestStatus::Success)
            game = std::make_shared<SavedGame>(ReadMetadata(MetadataFile(filename), filename));
        Answer(std::move(done), resolved, game);
        return;
    }
    // A copy that cannot be read is offered with empty data instead of failing the open.
    auto read = [](const Copy& copy) {
        auto text = FileIO::ReadFile(copy.data);
        return text ? ToBytes(*text) : Bytes{};
    };
    auto original = std::make_shared<SavedGame>(candidates[0].info);
    auto unmerged = std::make_shared<SavedGame>(candidates[1].info);
    Bytes originalData = read(candidates[0]), unmergedData = read(candidates[1]);
    Log::Info("[SavedGameCloud] " + filename + ": " + candidates[0].data.filename().string() + " and " +
              candidates[1].data.filename().string() + " disagree, asking which to keep");
    // The resolver takes a copy of conflict, needed to ask about later pairs, so it must be made
    // before the lambda below moves the original away.
    auto resolver = std::make_shared<FolderConflictResolver>(*this, filename, candidates[0], candidates[1], original,
                                                             conflict, std::move(done));
    // Posted and not called directly, so the game is not asked from inside its own open call. The
    // lambda is mutable so that it can move the bytes into the callback.
    queue_.Post(alive_, [conflict = std::move(conflict), resolver, original, unmerged,
                         originalData = std::move(originalData), unmergedData = std::move(unmergedData)]() mutable {
        conflict(resolver, original, std::move(originalData), unmerged, std::move(unmergedData));
    });
}

void FolderSavedGameCloud::ReadBinaryData(const SavedGameHandle& game, ReadCallback done)
{
    auto status = Check(&game);
    Bytes bytes;
    if (status == SavedGameRequestStatus::Success) {
        std::error_code ec;
        const auto file = DataFile(game->Filename());
        // A game opened but not yet committed has no data file; that is a success with empty
        // bytes. InternalError is for a file that exists but cannot be read.
        if (fs::exists(file, ec)) {
            if (auto text = FileIO::ReadFile(file))
                bytes = ToBytes(*text);
            else
                status = SavedGameRequestStatus::InternalError;
        }
    }
    Answer(std::move(done), status, std::move(bytes));
}

void FolderSavedGameCloud::CommitUpdate(const SavedGameHandle& game, const SavedGameMetadataUpdate& update, Bytes data,
                                        CommitCallback done)
{
    auto status = Check(&game);
    if (status == SavedGameRequestStatus::Success) {
        // Changes are made to a copy, and the handle takes it over only after both files are
        // written. Fields the update leaves unset keep their present values.
        SavedGameMetadata metadata = game->Metadata();
        if (update.playedTime)
            metadata.totalTimePlayed = *update.playedTime;
        if (update.description)
            metadata.description = *update.description;
        metadata.lastModified = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
        // Data goes first, and if that write fails the metadata write is skipped, so the old
        // description and playtime stay with the old data.
        if (FileIO::WriteFileAtomic(DataFile(game->Filename()), text) &&
            WriteMetadata(MetadataFile(game->Filename()), metadata))
            game->SetMetadata(std::move(metadata));
        else
            status = SavedGameRequestStatus::InternalError;
        // Closed after a failed write as well, so another commit needs a new open. A handle that
        // Check refused is answered as it came.
        game->Close();
    }
    Answer(std::move(done), status, game);
}

} // namespace engine
