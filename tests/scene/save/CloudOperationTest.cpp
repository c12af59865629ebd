/*
 * Checks how cloud saves and loads share one operation slot with local ones: which call waits,
 * which is refused, and what stays in memory when a back end is slow, fails or is absent. Each
 * test sets the delay, the failure text or the stored record of the fakes first, then starts tasks
 * and reads the log, the call counters and the record. An operation that has to be found busy is
 * begun with Start, which leaves it running while the next call is made.
 */
#include "SaveFixture.h"

namespace {

using testing_support::FakeStorage;
using testing_support::LogCapture;

class CloudOperation : public testing_support::SaveFixture {
protected:
    CloudOperation()
    {
        cloud = std::make_shared<FakeStorage>("GooglePlaySaveStrategy");
        state.SetCloudStorageStrategy(cloud);
    }

    // Ownership is shared with `state`, so a test can still change the delay or failure text and
    // read the counters after handing it over.
    std::shared_ptr<FakeStorage> cloud;
};

TEST_F(CloudOperation, ACloudSaveWaitsForALocalSaveThenRuns)
{
    auto slow = std::make_unique<FakeStorage>("LocalStorageStrategy");
    slow->answerAfterFrames = 10;
    state.SetLocalStorageStrategy(std::move(slow));
    state.CreateNewDefaultDataStore();

    LogCapture log;
    Start(state.SaveLocal());
    RunToEnd(state.SaveCloud());
    EXPECT_EQ(cloud->saves, 1);
    EXPECT_TRUE(log.Contains("Saved using GooglePlaySaveStrategy"));
    EXPECT_FALSE(log.AnyContaining("timed out"));
}

TEST_F(CloudOperation, ACloudSaveGivesUpJustAfterEightUnpausedSeconds)
{
    state.CreateNewDefaultDataStore();
    cloud->answerAfterFrames = 1200; // a cloud load far longer than the wait
    cloud->stored = DataStoreJson::Write(*state.Data());
    Start(state.LoadCloud());

    LogCapture log;
    engine::TaskId save = Start(state.SaveCloud());
    int frames = 0;
    // Stops as soon as the save ends, so `frames` is the time the save took and not the 1180
    // frames asked for in total.
    auto step = [&](int n) {
        for (int i = 0; i < n && runner.IsCoroutineRunning(save); ++i, ++frames)
            engine.Step();
    };
    step(60);
    engine->time().SetTimeScale(0.0f); // paused time does not count
    step(120);
    engine->time().SetTimeScale(1.0f);
    // 60 unpaused frames are already used up, so about 420 of these 1000 run before the save gives
    // up.
    step(1000);

    EXPECT_TRUE(log.Contains("SaveCloud call timed out, another save/load operation is still in progress"));
    EXPECT_EQ(cloud->saves, 0);
    // 8 s of unpaused frames at 60 a second plus the paused ones, given up at the first check
    // past the limit.
    EXPECT_GE(frames, 480 + 120);
    EXPECT_LE(frames, 482 + 120);
}

TEST_F(CloudOperation, ACloudLoadTimesOutAfterFourSecondsWithoutCallingBack)
{
    auto slow = std::make_unique<FakeStorage>("LocalStorageStrategy");
    // Must outlast the wait of about 240 frames, or the load would get its turn and succeed.
    slow->answerAfterFrames = 1000;
    state.SetLocalStorageStrategy(std::move(slow));
    state.CreateNewDefaultDataStore();
    Start(state.SaveLocal());

    LogCapture log;
    bool completed = false;
    const int frames = RunToEnd(state.LoadCloud([&] { completed = true; }));
    EXPECT_TRUE(log.Contains("LoadCloud call timed out, another save/load operation is still in progress"));
    EXPECT_FALSE(completed);
    EXPECT_EQ(cloud->loads, 0);
    EXPECT_NEAR(frames, 240, 2);
}

TEST_F(CloudOperation, ACloudLoadReplacesTheRecordAndTheLocalFile)
{
    RunToEnd(data.Init());
    DataStore fromCloud;
    fromCloud.CurrencyBalance = 4321;
    fromCloud.TimePlayedMS = 999'000;
    cloud->stored = DataStoreJson::Write(fromCloud);
    cloud->answerAfterFrames = 30;

    int loadedEvents = 0;
    auto subscription = state.SubscribeLoaded([&](SaveState&) { ++loadedEvents; });
    LogCapture log;
    bool completed = false;
    Start(state.LoadCloud([&] { completed = true; }));
    // Five of the thirty frames leave the cloud load running, so the local save is refused, not
    // queued behind it.
    engine.Step(5);
    RunToEnd(state.SaveLocal());
    EXPECT_TRUE(log.Contains("Operation already inprogress, SaveLocal call ignored"));

    // The loaded record also goes to the local file, so the checks below wait until no save or
    // load is in progress.
    StepUntil([&] { return Idle(); });
    EXPECT_TRUE(completed);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(state.CurrencyBalance(), 4321);
    ASSERT_TRUE(StoredRecord());
    EXPECT_EQ(StoredRecord()->CurrencyBalance, 4321);
    EXPECT_TRUE(Idle());
}

TEST_F(CloudOperation, AFailedCloudLoadKeepsTheRecord)
{
    RunToEnd(data.Init());
    state.SetCurrencyBalance(55);
    cloud->failWith = "No Data yet";
    LogCapture log;
    RunToEnd(state.LoadCloud());
    EXPECT_TRUE(log.Contains("Error loading data: 'No Data yet' using Strategy GooglePlaySaveStrategy"));
    EXPECT_EQ(state.CurrencyBalance(), 55);
}

TEST_F(CloudOperation, WithoutABackEndNothingIsLoadedAndLocalSavesGoOn)
{
    state.SetCloudStorageStrategy(nullptr);
    LogCapture log;
    bool completed = false;
    RunToEnd(state.LoadCloud([&] { completed = true; }));
    EXPECT_TRUE(log.Contains(
        "Attempted to load cloud save without setting DataStore.CloudStorageStrategy to a valid CloudStorageStrategy"));
    EXPECT_TRUE(log.Contains("Cloud load attempted before local load"));
    EXPECT_FALSE(completed);
    // No local load came before this one, yet a record has to exist afterwards for the saves below
    // to have something to write.
    ASSERT_NE(state.Data(), nullptr);

    RunToEnd(state.SaveCloud());
    EXPECT_TRUE(log.Contains("Cloud save skipped as no Cloud save strategy specified."));
    RunToEnd(state.SaveLocal());
    EXPECT_TRUE(log.Contains("Saved using LocalStorageStrategy"));
    EXPECT_TRUE(Idle());
}

TEST_F(CloudOperation, AFailedCloudSaveResetsSavedAt)
{
    state.CreateNewDefaultDataStore();
    cloud->failWith = "SIGN_IN_REQUIRED";
    cloud->answerAfterFrames = 3;
    LogCapture log;
    RunToEnd(state.SaveCloud());
    EXPECT_TRUE(log.Contains("Attempt to save using GooglePlaySaveStrategy failed: SIGN_IN_REQUIRED"));
    // The minimum date shows that a failed attempt leaves no save time behind in the record.
    EXPECT_EQ(state.Data()->SavedAt, DateTime::MinValue());
}

} // namespace
