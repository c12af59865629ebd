// The two cloud back ends over the fake services: what they store, what they hand back, and
// that nothing but a record of this game ever replaces the record in memory or on disk.
#include "SaveFixture.h"

#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "save/GooglePlaySaveStrategy.h"
#include "save/iCloudStorageStrategy.h"

namespace {

using testing_support::LogCapture;

// Starts a test with 120 coins and 90 s played in memory. A test then picks its back end with one
// of the Use methods. Cloud records planted by the tests hold other amounts, so a balance still at
// 120 shows that nothing was taken over.
class CloudBackEnds : public testing_support::SaveFixture {
protected:
    CloudBackEnds()
    {
        auto fakes = std::make_unique<engine::FakeServices>();
        // The pointer is taken before the move, which leaves fakes empty. Ownership goes to the
        // installed Services, and the tests keep this plain pointer to steer the fakes and look
        // inside them.
        services = fakes.get();
        engine->Get<engine::Services>().Install(std::move(fakes));
        // The default record comes first, since creating it later would discard the coins and play
        // time set below.
        state.CreateNewDefaultDataStore();
        state.SetCurrencyBalance(120);
        state.Data()->TimePlayedMS = 90'000;
    }

    void UseSavedGames()
    {
        // The shared pointer is kept so that a test can still ask the strategy for its State after
        // handing it over.
        savedGames = std::make_shared<GooglePlaySaveStrategy>(services->savedGames, nullptr);
        state.SetCloudStorageStrategy(savedGames);
    }
    void UseKeyValueStore()
    {
        // The play time is passed as a callback, so the strategy can read the current value when
        // an outside change arrives instead of one fixed at construction.
        keyValue = std::make_shared<iCloudStorageStrategy>(services->keyValue,
                                                           [this] { return state.LifetimeTimePlayedMS(); });
        state.SetCloudStorageStrategy(keyValue);
    }
    // A record with this many coins and milliseconds played, as stored text.
    static std::string RecordText(int coins, std::int64_t playedMs)
    {
        DataStore record;
        record.CurrencyBalance = coins;
        record.TimePlayedMS = playedMs;
        return DataStoreJson::Write(record);
    }
    // Writes straight into the fake's storage, past the strategy, so tests can plant text that the
    // game itself would not produce.
    void PutInCloud(const std::string& text) { services->savedGames.games["quor.dat"].data = engine::ToBytes(text); }
    std::string InCloud() { return engine::ToText(services->savedGames.games["quor.dat"].data); }

    engine::FakeServices* services = nullptr;
    std::shared_ptr<GooglePlaySaveStrategy> savedGames;
    std::shared_ptr<iCloudStorageStrategy> keyValue;
};

TEST_F(CloudBackEnds, ASavedGameHoldsTheRecordAsPlainJsonWithItsPlayTime)
{
    UseSavedGames();
    LogCapture log;
    RunToEnd(state.SaveCloud());

    // Reading the raw stored text with the ordinary JSON reader is what proves that the record was
    // not wrapped or encoded on its way out.
    const auto stored = DataStoreJson::Read(InCloud());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrencyBalance, 120);
    const auto& metadata = services->savedGames.games["quor.dat"].metadata;
    EXPECT_EQ(metadata.totalTimePlayed.count(), 90'000);
    EXPECT_TRUE(metadata.description.starts_with("Cloud Save - "));
    EXPECT_TRUE(log.Contains("[GooglePlaySaveStrategy] Save commit OK"));
    EXPECT_TRUE(log.Contains("[CloudSyncController] ShowCloudSyncAlert(cloud_save_success)"));
    // The file must be closed again once the save ends, with no request left in progress.
    EXPECT_EQ(savedGames->State(), GooglePlaySaveStrategy::FileAccessState::FileClosed);
    EXPECT_TRUE(Idle());
}

TEST_F(CloudBackEnds, ASaveThenALoadBothRunAndTheLoadedRecordReachesTheLocalFile)
{
    UseSavedGames();
    // The save is started but not run to its end, so the balance changes and the load is requested
    // while it may still be pending. The result of 120 shows that the save kept the earlier
    // balance and that the load came after it; otherwise 5 could come back.
    Start(state.SaveCloud());
    state.SetCurrencyBalance(5); // spent after the cloud save
    RunToEnd(state.LoadCloud());

    EXPECT_EQ(services->savedGames.opens, 2);
    EXPECT_EQ(state.CurrencyBalance(), 120);
    // The local write can finish some frames after the load. This test does not call SaveLocal
    // itself, so the file comes from the loaded record.
    StepUntil([&] { return StoredRecord().has_value(); });
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 120);
    EXPECT_TRUE(Idle());
}

// A fixed time keeps the result independent of the clock and time zone. tm_year counts from 1900
// and tm_mon from 0, so 3 is April. The day is not padded, but the time parts have two digits.
TEST_F(CloudBackEnds, TheDescriptionNamesTheLocalTimeOfTheSave)
{
    std::tm when{};
    when.tm_year = 2018 - 1900;
    when.tm_mon = 3;
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 3;
    when.tm_sec = 7;
    EXPECT_EQ(GooglePlaySaveStrategy::Description(when), "Cloud Save - Apr 5, 2018 - 14:03:07");
}

TEST_F(CloudBackEnds, AFailedCommitLeavesTheLocalRecordAndFileUntouched)
{
    UseSavedGames();
    // A local file has to exist first, so there is something the failed cloud save could damage.
    RunToEnd(state.SaveLocal());
    const auto before = StoredRecord();
    services->savedGames.failNextCommit = engine::SavedGameRequestStatus::InternalError;

    LogCapture log;
    RunToEnd(state.SaveCloud());
    EXPECT_TRUE(
        log.Contains("Attempt to save using GooglePlaySaveStrategy failed: Commit failed with status InternalError"));
    EXPECT_TRUE(log.Contains("[CloudSyncController] ShowCloudSyncAlert(cloud_fail)"));
    EXPECT_EQ(state.CurrencyBalance(), 120);
    // Comparing the written JSON covers the whole stored record, not just the coins.
    EXPECT_EQ(DataStoreJson::Write(*StoredRecord()), DataStoreJson::Write(*before));
    EXPECT_TRUE(Idle());
}

// The two failures sit in separate blocks so that each log holds the lines of its own load. The
// planted record has 7 coins, so a failed load that still applied it would show in the balance.
TEST_F(CloudBackEnds, FailedOpensAndReadsEndTheLoadWithTheirMessages)
{
    UseSavedGames();
    PutInCloud(RecordText(7, 1));
    {
        services->savedGames.failNextOpen = engine::SavedGameRequestStatus::AuthenticationError;
        LogCapture log;
        RunToEnd(state.LoadCloud());
        EXPECT_TRUE(log.Contains("[GooglePlaySaveStrategy] Error opening google play save: AuthenticationError"));
        EXPECT_TRUE(log.AnyContaining("Opening file for loading failed, cloud save not loaded."));
    }
    {
        services->savedGames.failNextRead = engine::SavedGameRequestStatus::InternalError;
        LogCapture log;
        RunToEnd(state.LoadCloud());
        EXPECT_TRUE(log.AnyContaining("Error reading google play save data: InternalError"));
        EXPECT_TRUE(log.Contains("[GooglePlaySaveStrategy] Load FAILED"));
    }
    EXPECT_EQ(state.CurrencyBalance(), 120);
    EXPECT_TRUE(Idle());
}

TEST_F(CloudBackEnds, AServiceThatNeverAnswersTimesOutAndItsLateAnswerIsIgnored)
{
    UseSavedGames();
    PutInCloud(RecordText(7, 1));
    services->savedGames.answerNothing = true;
    LogCapture log;
    const int frames = RunToEnd(state.LoadCloud());

    EXPECT_TRUE(log.Contains("[GooglePlaySaveStrategy] Error opening google play save: TimeoutError"));
    // The timeout is in seconds and RunToEnd returns frames, hence the factor 60. It is a lower
    // bound because starting and finishing the load may take extra frames.
    EXPECT_GE(frames, int(GooglePlaySaveStrategy::SERVICE_ANSWER_TIMEOUT * 60));
    EXPECT_EQ(state.CurrencyBalance(), 120);
    EXPECT_TRUE(Idle());

    // The service wakes up: the next request works and nothing old is delivered into it.
    services->savedGames.answerNothing = false;
    RunToEnd(state.LoadCloud());
    EXPECT_EQ(state.CurrencyBalance(), 7);
}

// Each case is planted in the cloud and loaded over a good record. The alert tells three outcomes
// apart: no data, unreadable data, and a record from a newer version. In all of them the 120 coins
// must survive in memory and in the local file.
TEST_F(CloudBackEnds, NothingButARecordOfThisGameReplacesTheRecord)
{
    UseSavedGames();
    RunToEnd(state.SaveLocal());
    const std::string good = RecordText(999, 5);
    const struct {
        const char* what;
        std::string cloud;
        const char* alert;
    } cases[] = {
        {"empty", "", "cloud_load_no_data"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "cloud_load_unreadable"},
        {"truncated", good.substr(0, good.size() / 2), "cloud_load_unreadable"},
        {"huge", "{\"SaveSystemVersion\":2,\"Pad\":\"" + std::string(5 * 1024 * 1024, 'x') + "\"}",
         "cloud_load_unreadable"},
        {"newer version", "{\"SaveSystemVersion\":3,\"CurrencyBalance\":999}", "cloud_load_newer_version"},
        {"an array", "[1,2,3]", "cloud_load_unreadable"},
        {"another object", "{\"name\":\"not a save\"}", "cloud_load_unreadable"},
        {"wrong member type", "{\"SaveSystemVersion\":2,\"CurrencyBalance\":\"lots\"}", "cloud_load_unreadable"},
        {"null", "null", "cloud_load_unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutInCloud(c.cloud);
        LogCapture log;
        RunToEnd(state.LoadCloud());
        EXPECT_TRUE(log.Contains(std::string("[CloudSyncController] ShowCloudSyncAlert(") + c.alert + ")"));
        EXPECT_FALSE(log.AnyContaining("Loaded data Success"));
        EXPECT_EQ(state.CurrencyBalance(), 120);
        // Waits for pending work, so a mistaken write to the local file would have landed before
        // it is read.
        StepUntil([&] { return Idle(); });
        EXPECT_EQ(StoredRecord()->CurrencyBalance, 120);
    }
    // Bad cloud data must not be handled like a damaged local file, so no file with this suffix
    // may appear beside the save.
    EXPECT_FALSE(std::filesystem::exists(engine.dataDir().Path() / "quor.dat.unreadable"));
}

TEST_F(CloudBackEnds, TheKeyValueStoreKeepsTheRecordUnderItsKey)
{
    UseKeyValueStore();
    {
        LogCapture log;
        RunToEnd(state.LoadCloud());
        EXPECT_TRUE(log.Contains("Error loading data: 'No Data yet' using Strategy iCloudStorageStrategy"));
        EXPECT_TRUE(log.Contains("[CloudSyncController] ShowCloudSyncAlert(cloud_load_no_data)"));
        EXPECT_EQ(state.CurrencyBalance(), 120);
    }
    RunToEnd(state.SaveCloud());
    // The key is checked before the lookup below, since operator[] on a map would add an empty
    // entry for a missing key.
    ASSERT_TRUE(services->keyValue.values.count("Quor_Save_Data"));
    EXPECT_EQ(DataStoreJson::Read(engine::ToText(services->keyValue.values["Quor_Save_Data"]))->CurrencyBalance, 120);

    // Changing the balance makes the load visible: 120 can now come back only from the store.
    state.SetCurrencyBalance(1);
    LogCapture log;
    RunToEnd(state.LoadCloud());
    EXPECT_EQ(state.CurrencyBalance(), 120);
    EXPECT_TRUE(log.Contains("[iCloudStorageStrategy] - Load() - iCloud data received. attempting to load as json"));

    services->keyValue.setSucceeds = false;
    LogCapture failing;
    RunToEnd(state.SaveCloud());
    EXPECT_TRUE(failing.AnyContaining("Attempt to save using iCloudStorageStrategy failed: iCloud save failed"));
}

TEST_F(CloudBackEnds, AnOutsideChangeWithMoreProgressIsWrittenBackOnce)
{
    UseKeyValueStore();
    services->keyValue.values["Quor_Save_Data"] = engine::ToBytes(RecordText(1, 10'000));
    RunToEnd(state.LoadCloud()); // known: 10 s; in memory now the same
    // Set after the load, which replaces the record and would undo it. At 50 s in memory, the
    // outside records of 60 s and 70 s are ahead and the later one of 20 s is behind.
    state.Data()->TimePlayedMS = 50'000;

    // Counting from here leaves out earlier writes, so the difference covers just the outside
    // changes.
    const int setsBefore = services->keyValue.sets;
    LogCapture log;
    // One batch mixes a foreign key, a broken record and two usable ones under the same key. The
    // unusable entries must not stop the others, and the 70 s record with 3 coins is written back
    // once, not once per entry.
    services->keyValue.ChangeFromOutside({
        {"Quor_Save_Data", engine::ToBytes(RecordText(2, 60'000))},
        {"Other", engine::ToBytes("x")},
        {"Quor_Save_Data", engine::ToBytes("{\"truncated")},
        {"Quor_Save_Data", engine::ToBytes(RecordText(3, 70'000))},
    });
    EXPECT_EQ(services->keyValue.sets - setsBefore, 1);
    EXPECT_EQ(DataStoreJson::Read(engine::ToText(services->keyValue.values["Quor_Save_Data"]))->CurrencyBalance, 3);
    EXPECT_TRUE(log.Contains("iCloud save updated after resolving conflicting saves"));
    EXPECT_EQ(state.CurrencyBalance(), 1); // the record in memory is not touched

    // Less progress than the game holds: nothing is written.
    services->keyValue.ChangeFromOutside({{"Quor_Save_Data", engine::ToBytes(RecordText(4, 20'000))}});
    EXPECT_EQ(services->keyValue.sets - setsBefore, 1);
}

} // namespace
