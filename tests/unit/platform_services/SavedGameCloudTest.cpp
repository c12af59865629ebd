/*
 * Tests saved games kept as files in a folder that some other tool synchronises, and the fake
 * version of that cloud. A game is opened to get a handle, read through it, and committed, which
 * closes the handle again. Conflicting copies left in the folder are settled during the open,
 * either by the longest played time or by a chooser that is offered one pair at a time. Every
 * answer arrives when the MainThreadQueue is drained, so the tests drive that queue themselves.
 */
#include "platform/FileIO.h"
#include "platform/services/FolderSavedGameCloud.h"
#include "platform/services/fakes/FakeSavedGameCloud.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace std::chrono_literals;
using testing_support::TempDir;
using Status = SavedGameRequestStatus;

namespace {

// Drives one request to its answer the way frames do, and checks it did not answer at once.
struct Answers {
    // Must be the same queue the cloud was built with, or no answer will ever arrive.
    MainThreadQueue& queue;

    // Opens with the automatic rule and returns the status with the handle. If nothing answered
    // within one drain, the result is TimeoutError and a null handle, so that status can also mean
    // silence here.
    std::pair<Status, SavedGameHandle> Open(SavedGameCloud& cloud, const std::string& name = "quor.dat")
    {
        std::optional<std::pair<Status, SavedGameHandle>> answer;
        cloud.OpenWithAutomaticConflictResolution(name, DataSource::ReadNetworkOnly,
                                                  ConflictResolutionStrategy::UseLongestPlaytime,
                                                  [&](Status s, SavedGameHandle h) { answer.emplace(s, h); });
        EXPECT_FALSE(answer) << "answered inside the call";
        queue.Drain();
        return answer.value_or(std::make_pair(Status::TimeoutError, nullptr));
    }
    // Reads the whole game as text, with the same fallback as Open when no answer comes.
    std::pair<Status, std::string> Read(SavedGameCloud& cloud, const SavedGameHandle& game)
    {
        std::optional<std::pair<Status, std::string>> answer;
        cloud.ReadBinaryData(game, [&](Status s, Bytes b) { answer.emplace(s, ToText(b)); });
        EXPECT_FALSE(answer);
        queue.Drain();
        return answer.value_or(std::make_pair(Status::TimeoutError, std::string()));
    }
    // Writes text as the new content, with its played time and description. The handle must still
    // be open, and it is used up when the commit succeeds.
    Status Commit(SavedGameCloud& cloud, const SavedGameHandle& game, const std::string& text,
                  std::chrono::milliseconds played, const std::string& description = "")
    {
        std::optional<Status> answer;
        cloud.CommitUpdate(game, {played, description}, ToBytes(text), [&](Status s, SavedGameHandle) { answer = s; });
        EXPECT_FALSE(answer);
        queue.Drain();
        return answer.value_or(Status::TimeoutError);
    }
};

// Writes a data file and its metadata directly, as a sync tool would leave them, without going
// through the cloud under test. The metadata names "quor.dat" whatever the files are called,
// because each copy belongs to that one game.
void LayOut(const std::filesystem::path& folder, const std::string& dataName, const std::string& metaName,
            const std::string& text, std::chrono::milliseconds played)
{
    FileIO::WriteFileAtomic(folder / dataName, text);
    FolderSavedGameCloud::WriteMetadata(folder / metaName, {"quor.dat", played, "", std::chrono::system_clock::now()});
}

} // namespace

TEST(FolderSavedGameCloud, KeepsBytesAndMetadataAcrossOpens)
{
    TempDir dir;
    MainThreadQueue queue;
    Answers answers{queue};
    // The "cloud" folder does not exist yet, so the cloud has to create it.
    FolderSavedGameCloud cloud(dir / "cloud", queue);

    auto [status, game] = answers.Open(cloud);
    ASSERT_EQ(status, Status::Success);
    ASSERT_TRUE(cloud.IsOpen(game));
    // A game that was never saved opens normally and reads as empty, with Success and not an
    // error.
    EXPECT_EQ(answers.Read(cloud, game), std::make_pair(Status::Success, std::string()));

    EXPECT_EQ(answers.Commit(cloud, game, "{\"CurrencyBalance\":5}", 65000ms, "Cloud Save - Apr 5, 2018 - 14:03:07"),
              Status::Success);
    EXPECT_FALSE(cloud.IsOpen(game)) << "a commit closes the saved game";
    // The handle is spent, so this commit must be refused without touching the file. The later
    // read still finds the first text and not "again".
    EXPECT_EQ(answers.Commit(cloud, game, "again", 1ms), Status::BadInputError);
    EXPECT_EQ(answers.Read(cloud, game).first, Status::BadInputError);

    // The spent handle cannot be revived; a new open gives a new one, carrying the metadata that
    // was committed.
    auto [again, reopened] = answers.Open(cloud);
    ASSERT_EQ(again, Status::Success);
    EXPECT_EQ(reopened->Metadata().totalTimePlayed, 65000ms);
    EXPECT_EQ(reopened->Metadata().description, "Cloud Save - Apr 5, 2018 - 14:03:07");
    EXPECT_EQ(answers.Read(cloud, reopened), std::make_pair(Status::Success, std::string("{\"CurrencyBalance\":5}")));
    // The file holds the bytes exactly as committed. Played time and description live beside it in
    // the ".meta" file.
    EXPECT_EQ(FileIO::ReadFile(dir / "cloud" / "quor.dat"), "{\"CurrencyBalance\":5}");
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "quor.dat.meta"));
}

TEST(FolderSavedGameCloud, ResolvesConflictingCopiesByTheLongestPlayedTime)
{
    struct Case {
        std::string name;
        std::chrono::milliseconds mainPlayed;
        std::string expected;
    };
    // The best copy has 9000 ms. Against a main game with 1000 ms it wins; against 99000 ms it
    // loses.
    for (const auto& c : std::vector<Case>{{"a copy played longer wins", 1000ms, "copy with most play"},
                                           {"the saved game played longest stays", 99000ms, "main"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto folder = dir / "cloud";
        LayOut(folder, "quor.dat", "quor.dat.meta", "main", c.mainPlayed);
        // Two ways of marking a conflict are covered, one in brackets and one with dots. In a data
        // file the mark stands before ".dat". In its metadata file it follows the full "quor.dat"
        // and stands before ".meta", so the two names have to be matched up by the mark.
        LayOut(folder, "quor (conflicted copy 2026-03-04).dat", "quor.dat (conflicted copy 2026-03-04).meta",
               "copy with most play", 9000ms);
        LayOut(folder, "quor.sync-conflict-20260304-140000-ABC.dat", "quor.dat.sync-conflict-20260304-140000-ABC.meta",
               "copy with some play", 3000ms);
        // Starts with "quor" but carries no conflict mark, so it may be neither chosen nor
        // deleted.
        FileIO::WriteFileAtomic(folder / "quor-notes.dat", "not a conflict copy");

        MainThreadQueue queue;
        Answers answers{queue};
        FolderSavedGameCloud cloud(folder, queue);
        auto [status, game] = answers.Open(cloud);
        ASSERT_EQ(status, Status::Success);
        EXPECT_EQ(answers.Read(cloud, game).second, c.expected);
        // The played time must go with the bytes that won: 9000 in the first case and 99000 in the
        // second.
        EXPECT_EQ(game->Metadata().totalTimePlayed, std::max(c.mainPlayed, 9000ms));

        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before comparing. Both
        // losing copies must be gone, metadata included, whichever side won.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"quor-notes.dat", "quor.dat", "quor.dat.meta"}));
    }
}

TEST(FolderSavedGameCloud, ACopyWithoutMetadataCountsAsNoPlayedTime)
{
    TempDir dir;
    LayOut(dir.Path(), "quor.dat", "quor.dat.meta", "main", 10ms);
    // Written without LayOut, so it has no metadata. It counts as 0 ms, and even the 10 ms of the
    // main game beats that.
    FileIO::WriteFileAtomic(dir / "quor (Conflict).dat", "orphan");
    MainThreadQueue queue;
    Answers answers{queue};
    FolderSavedGameCloud cloud(dir.Path(), queue);
    auto [status, game] = answers.Open(cloud);
    EXPECT_EQ(answers.Read(cloud, game).second, "main");
}

TEST(FolderSavedGameCloud, RefusesBadNamesAndPlayersNotSignedIn)
{
    TempDir dir;
    MainThreadQueue queue;
    Answers answers{queue};
    bool signedIn = true;
    // The cloud asks this function during an open instead of remembering the answer, so changing
    // signedIn later takes effect.
    FolderSavedGameCloud cloud(dir / "cloud", queue, [&] { return signedIn; });
    // Empty, leading out of the folder, inside a subfolder, hidden, and with a NUL in the middle.
    // The last one needs its length of 5, or it would be cut to "nul", an ordinary name.
    for (const std::string& name :
         std::vector<std::string>{"", "../quor.dat", "a/b", ".hidden", std::string("nul\0x", 5)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(answers.Open(cloud, name).first, Status::BadInputError);
    }
    // This is where "../quor.dat" would have landed, one level above the cloud's folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "quor.dat"));

    signedIn = false;
    EXPECT_EQ(answers.Open(cloud).first, Status::AuthenticationError);
}

TEST(SavedGameRequestStatus, HasNames)
{
    EXPECT_STREQ(ToString(Status::Success), "Success");
    EXPECT_STREQ(ToString(Status::AuthenticationError), "AuthenticationError");
    EXPECT_STREQ(ToString(Status::BadInputError), "BadInputError");
    EXPECT_STREQ(ToString(Status::InternalError), "InternalError");
    EXPECT_STREQ(ToString(Status::TimeoutError), "TimeoutError");
}

TEST(FakeSavedGameCloud, FailsOnceWhenToldAndCanHang)
{
    MainThreadQueue queue;
    Answers answers{queue};
    FakeSavedGameCloud cloud(queue);
    // Holds for one open only: the first one fails and the next succeeds without a reset.
    cloud.failNextOpen = Status::TimeoutError;
    EXPECT_EQ(answers.Open(cloud).first, Status::TimeoutError);
    auto [status, game] = answers.Open(cloud);
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(answers.Commit(cloud, game, "record", 5ms), Status::Success);
    EXPECT_EQ(ToText(cloud.games["quor.dat"].data), "record");
    EXPECT_EQ(cloud.games["quor.dat"].metadata.totalTimePlayed, 5ms);

    cloud.answerNothing = true;
    bool answered = false;
    // Called directly, because answers.Open would report the silence as TimeoutError and hide what
    // is tested here.
    cloud.OpenWithAutomaticConflictResolution("quor.dat", DataSource::ReadNetworkOnly,
                                              ConflictResolutionStrategy::UseLongestPlaytime,
                                              [&](Status, SavedGameHandle) { answered = true; });
    queue.Drain();
    EXPECT_FALSE(answered);
}

TEST(FolderSavedGameCloud, ManualResolutionOffersPairsLongestFirstAndChangesNothingUntilChosen)
{
    TempDir dir;
    MainThreadQueue queue;
    FolderSavedGameCloud cloud(dir.Path(), queue);
    LayOut(dir.Path(), "quor.dat", "quor.dat.meta", "main", 20000ms);
    LayOut(dir.Path(), "quor (conflicted copy 1).dat", "quor.dat (conflicted copy 1).meta", "one", 50000ms);
    LayOut(dir.Path(), "quor (conflicted copy 2).dat", "quor.dat (conflicted copy 2).meta", "two", 30000ms);
    // Counts the directory entries. Each copy is a data file plus a metadata file, so three copies
    // make 6.
    auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator());
    };

    std::vector<std::pair<std::string, std::string>> offered;
    std::shared_ptr<SavedGameConflictResolver> resolver;
    SavedGameHandle original, unmerged;
    std::optional<Status> opened;
    // The handler only stores what it is offered, so the test can choose later, outside the
    // callback. The open stays pending until then.
    cloud.OpenWithManualConflictResolution(
        "quor.dat", DataSource::ReadNetworkOnly,
        [&](std::shared_ptr<SavedGameConflictResolver> r, SavedGameHandle o, Bytes od, SavedGameHandle u, Bytes ud) {
            offered.emplace_back(ToText(od), ToText(ud));
            resolver = std::move(r);
            original = std::move(o);
            unmerged = std::move(u);
        },
        [&](Status s, SavedGameHandle) { opened = s; });
    queue.Drain();
    ASSERT_EQ(offered.size(), 1u);
    // The two longest played come first, 50000 ms before 30000 ms. The main game with 20000 ms has
    // to wait, even though it is the main file.
    EXPECT_EQ(offered[0], std::make_pair(std::string("one"), std::string("two")));
    EXPECT_EQ(files(), 6);
    // Offering a pair decides nothing: all six files are still there and the open has not been
    // answered.
    EXPECT_FALSE(opened);

    // This goes against the played time, so a later "two" can only come from the choice and not
    // from the automatic rule.
    resolver->ChooseMetadata(unmerged); // "two" over "one"; then "two" against the main file
    // resolver and original still belong to the first pair, because the next offer is made by the
    // drain and not inside ChooseMetadata.
    resolver->ChooseMetadata(original); // a second choice of the same pair counts for nothing
    queue.Drain();
    ASSERT_EQ(offered.size(), 2u);
    // The winner of the first pair is now the original. The files of "one" are gone, which takes
    // the count from 6 to 4.
    EXPECT_EQ(offered[1], std::make_pair(std::string("two"), std::string("main")));
    EXPECT_EQ(files(), 4);

    // original was replaced by the second offer and now means "two".
    resolver->ChooseMetadata(original);
    queue.Drain();
    EXPECT_EQ(opened, Status::Success);
    EXPECT_EQ(files(), 2);
    // The chosen copy's bytes are now under the main name, and with its own pair of files removed
    // only 2 are left.
    EXPECT_EQ(FileIO::ReadFile(dir / "quor.dat"), "two");
}

TEST(FolderSavedGameCloud, AnAbandonedChoiceFailsTheOpenAndKeepsEveryCopy)
{
    TempDir dir;
    MainThreadQueue queue;
    FolderSavedGameCloud cloud(dir.Path(), queue);
    LayOut(dir.Path(), "quor.dat", "quor.dat.meta", "main", 20000ms);
    LayOut(dir.Path(), "quor (conflicted copy 1).dat", "quor.dat (conflicted copy 1).meta", "one", 50000ms);
    std::optional<Status> opened;
    // The handler gives up from inside the callback, without keeping the resolver or making any
    // choice.
    cloud.OpenWithManualConflictResolution(
        "quor.dat", DataSource::ReadNetworkOnly,
        [&](std::shared_ptr<SavedGameConflictResolver> r, SavedGameHandle, Bytes, SavedGameHandle, Bytes) {
            r->Abandon();
        },
        [&](Status s, SavedGameHandle) { opened = s; });
    queue.Drain();
    // Abandon runs while the first drain is still going on, so the failure it causes may be
    // waiting for a second one.
    queue.Drain();
    EXPECT_EQ(opened, Status::TimeoutError);
    // The copy had been played longer, yet the main file is unchanged: giving up does not fall
    // back on the automatic rule.
    EXPECT_EQ(FileIO::ReadFile(dir / "quor.dat"), "main");
    EXPECT_TRUE(std::filesystem::exists(dir / "quor (conflicted copy 1).dat"));
}
