/*
 * Checks how SaveController merges save requests: those made while a save runs lead to one further
 * save, which writes the state as it is by then. The static SaveLocal works through instance() and
 * creates a controller if there is none. The local fake takes five frames to answer, which leaves
 * room to place requests or a stop in the middle of a save.
 */
#include "save/SaveController.h"

#include "SaveFixture.h"

namespace {

using testing_support::FakeStorage;
using testing_support::LogCapture;

class SaveControllerDebounce : public testing_support::SaveFixture {
protected:
    SaveControllerDebounce()
    {
        auto slow = std::make_unique<FakeStorage>("LocalStorageStrategy");
        slow->answerAfterFrames = 5;
        local = slow.get();
        state.SetLocalStorageStrategy(std::move(slow));
        state.CreateNewDefaultDataStore();
    }

    FakeStorage* local = nullptr;
};

TEST_F(SaveControllerDebounce, RequestsDuringASaveGiveOneMoreSaveOfTheNewestState)
{
    LogCapture log;
    SaveController::SaveLocal();
    ASSERT_NE(SaveController::instance(), nullptr);
    // One frame of the five has passed, so the three requests below all meet a running save.
    engine.Step();
    for (int coins : {10, 20, 30}) {
        state.SetCurrencyBalance(coins);
        SaveController::SaveLocal();
    }
    engine.Step(30);

    // Four requests give two saves: the first, and one for the three that came during it.
    EXPECT_EQ(local->saves, 2);
    EXPECT_EQ(DataStoreJson::Read(local->stored)->CurrencyBalance, 30);
    EXPECT_EQ(log.Count("[SaveController] Save completed, but resave is required."), 1);
    EXPECT_EQ(log.Count("[SaveController] Save completed!"), 1);
    EXPECT_EQ(log.Count("[SaveController] Save already in progress. Resave will be triggered upon completion."), 3);
    EXPECT_EQ(log.Count("[SaveController] Saving..."), 2);
    EXPECT_FALSE(SaveController::instance()->IsSaving());

    SaveController::SaveLocal();
    engine.Step(10);
    EXPECT_EQ(local->saves, 3) << "a request after the saves ended starts a new one";
}

TEST_F(SaveControllerDebounce, ARequestIgnoredBecauseACloudLoadRunsStillCompletes)
{
    auto cloud = std::make_shared<FakeStorage>("GooglePlaySaveStrategy");
    cloud->answerAfterFrames = 20;
    state.SetCloudStorageStrategy(cloud);
    Start(state.LoadCloud());
    LogCapture log;
    SaveController::SaveLocal();
    // No frame has been stepped since the request. The refused save must count as ended, or
    // IsSaving would stay true and later requests would only ask for a resave.
    EXPECT_TRUE(log.Contains("Operation already inprogress, SaveLocal call ignored"));
    EXPECT_TRUE(log.Contains("[SaveController] Save completed!"));
    EXPECT_FALSE(SaveController::instance()->IsSaving());
}

TEST_F(SaveControllerDebounce, OnlyTheFirstControllerStays)
{
    auto& first = engine::CreateGameObject("first").AddComponent<SaveController>();
    auto& secondObject = engine::CreateGameObject("second");
    secondObject.AddComponent<SaveController>();
    EXPECT_EQ(SaveController::instance(), &first);
    EXPECT_TRUE(secondObject.isDestroying());
    engine.Step();
    // Checked again after the step, because removing the second controller must not clear the
    // pointer to the first.
    EXPECT_EQ(SaveController::instance(), &first);
    engine::Destroy(first.gameObject());
    engine.Step();
    EXPECT_EQ(SaveController::instance(), nullptr);
}

TEST_F(SaveControllerDebounce, AStoppedSaveDoesNotSwallowLaterRequests)
{
    SaveController::SaveLocal();
    SaveController* controller = SaveController::instance();
    engine.Step();
    controller->StopAllCoroutines();
    EXPECT_FALSE(controller->IsSaving());
    local->answerAfterFrames = 0;
    SaveController::SaveLocal();
    // The fake counts a save when it starts, so the stopped one is the first of these two.
    EXPECT_EQ(local->saves, 2);
}

} // namespace
