// The settings screen's cloud rows, the cloud buttons and the conflict dialog, built from their
// template over the fake services, and over a folder cloud where copies really conflict.
#include "SaveFixture.h"

#include "app/GameComponents.h"
#include "economy/CosmeticCatalogue.h"
#include "platform/GameObject.h"
#include "platform/services/FolderSavedGameCloud.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputGate.h"
#include "platform/ui/Text.h"
#include "save/CloudSyncButton.h"
#include "save/CloudSyncController.h"
#include "save/GooglePlaySaveStrategy.h"
#include "save/SaveChoice.h"
#include "save/SaveConflictDialog.h"

namespace {

using testing_support::LogCapture;

// The fake services with a real folder cloud in place of the fake saved games, so that copies
// left by a sync tool are resolved as on the desktop.
struct FolderCloudServices : engine::FakeServices {
    // The base class is constructed first, so its queue exists when the folder cloud takes a
    // reference to it. Inside the parentheses `folder` means the parameter, which hides the member
    // of the same name.
    explicit FolderCloudServices(std::filesystem::path folder) : folder(queue_, std::move(folder)) {}
    engine::SavedGameCloud& SavedGames() override { return folder.cloud; }
    struct Folder {
        Folder(engine::MainThreadQueue& queue, std::filesystem::path path) : cloud(std::move(path), queue) {}
        engine::FolderSavedGameCloud cloud;
    } folder;
};

// Holds the panel and the fakes behind it. Build or BuildWithFakes has to run before the other
// helpers, because `panel` and `services` are null until then.
class CloudPanel : public testing_support::SaveFixture {
protected:
    // The order matters: the services are installed and the component types registered before the
    // template is instantiated, so its components can be created and find the fakes. The raw
    // pointer is taken before ownership moves to the engine. The last step gives the new
    // components a frame to run.
    void Build(std::unique_ptr<engine::FakeServices> fakes)
    {
        services = fakes.get();
        engine->Get<engine::Services>().Install(std::move(fakes));
        RegisterGameComponents(engine->components());
        state.CreateNewDefaultDataStore();
        panel = engine::Instantiate("UI/Cloud/CloudPanel");
        ASSERT_NE(panel, nullptr);
        controller = panel->GetComponent<CloudSyncController>();
        engine.Step();
    }
    void BuildWithFakes() { Build(std::make_unique<engine::FakeServices>()); }

    engine::GameObject& Part(std::string_view path) const
    {
        auto* found = panel->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    bool Shown(std::string_view path) const { return Part(path).activeSelf(); }
    void Tap(std::string_view path) const { Part(path).GetComponent<engine::Button>()->Click(); }
    // Collects the active rows in a fixed order, so comparing the result with a list of one name
    // also proves that the other three rows are hidden.
    std::vector<std::string> ShownRows() const
    {
        std::vector<std::string> shown;
        for (const char* row : {"Cloud Buttons", "No Network", "Not Signed In", "iCloud Not Signed In"})
            if (Shown(row))
                shown.push_back(row);
        return shown;
    }

    engine::FakeServices* services = nullptr;
    engine::GameObject* panel = nullptr;
    CloudSyncController* controller = nullptr;
};

TEST_F(CloudPanel, ShowsExactlyTheRowThatFits)
{
    BuildWithFakes();
    // Without a network the sign-in state makes no difference. The buttons need both a reachable
    // network and a signed-in player.
    const struct {
        bool reachable, signedIn;
        std::vector<std::string> rows;
    } cases[] = {
        {false, true, {"No Network"}},
        {false, false, {"No Network"}},
        {true, false, {"Not Signed In"}},
        {true, true, {"Cloud Buttons"}},
    };
    for (const auto& c : cases) {
        services->reachability.reachable = c.reachable;
        services->games.signedIn = c.signedIn;
        // The fakes change without telling the controller, so it has to be asked to read them
        // again.
        controller->RefreshPanel();
        EXPECT_EQ(ShownRows(), c.rows) << c.reachable << c.signedIn;
    }
    // The test never sets a cloud strategy, so this one was put in place by building the panel.
    EXPECT_NE(dynamic_cast<GooglePlaySaveStrategy*>(state.CloudStorageStrategy()), nullptr);
}

TEST_F(CloudPanel, SigningInOffersTheButtonsAndAFailedSignInSaysSo)
{
    BuildWithFakes();
    services->games.signedIn = false;
    services->games.signInSucceeds = false;
    controller->RefreshPanel();
    Tap("Not Signed In/Sign In Button");
    engine.Step(2);
    EXPECT_TRUE(Shown("Cloud Alert"));
    EXPECT_EQ(Part("Cloud Alert/Text").GetComponent<engine::Text>()->text,
              "Signing in to game services failed. Please try again.");
    // The row stays after a failure, which is what lets the second attempt below use the same
    // button.
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"Not Signed In"});

    services->games.signInSucceeds = true;
    Tap("Not Signed In/Sign In Button");
    engine.Step(2);
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"Cloud Buttons"});

    // The alert goes away by itself. Its seconds are turned into frames at 60 a second, with two
    // more as a margin.
    engine.Step(int(CloudSyncController::ALERT_SECONDS * 60) + 2);
    EXPECT_FALSE(Shown("Cloud Alert"));
}

TEST_F(CloudPanel, ACloudRequestBlocksInputUntilItEndsAndASecondTapIsIgnored)
{
    BuildWithFakes();
    services->games.signedIn = true;
    Tap("Cloud Buttons/Save Button");
    // The first button only opens the confirmation; the request starts with the Yes button.
    EXPECT_TRUE(Shown("Save Confirmation"));

    LogCapture log;
    Tap("Save Confirmation/Panel/Yes Button");
    // No frame is stepped between the two taps, so the first request is still running. The second
    // leaves a log line and no second commit, as the count of 1 below confirms.
    Tap("Save Confirmation/Panel/Yes Button");
    EXPECT_FALSE(engine::InputGate::Current().IsAllowed());
    EXPECT_TRUE(log.Contains("Cloud sync request already in progress"));
    StepUntil([&] {
        return !Part("Save Confirmation/Panel/Yes Button").GetComponent<CloudSyncButton>()->RequestInProgress();
    });

    EXPECT_TRUE(engine::InputGate::Current().IsAllowed());
    EXPECT_FALSE(Shown("Save Confirmation"));
    EXPECT_EQ(services->savedGames.commits, 1);
    EXPECT_EQ(Part("Cloud Alert/Text").GetComponent<engine::Text>()->text, "Your progress was saved to the cloud.");

    // Load: the record from the cloud is back in memory, and input with it.
    state.SetCurrencyBalance(3);
    Tap("Cloud Buttons/Load Button");
    Tap("Load Confirmation/Panel/Yes Button");
    StepUntil([&] { return engine::InputGate::Current().IsAllowed(); });
    // The save above stored the default record with a balance of 0, so the 3 set since then is
    // overwritten by the load.
    EXPECT_EQ(state.CurrencyBalance(), 0);
    EXPECT_TRUE(log.Contains("[CloudSyncButton] Load complete"));
}

TEST_F(CloudPanel, ACardTellsWhatItsRecordHolds)
{
    BuildWithFakes();
    DataStore record;
    // 90061 seconds are 25 hours, 1 minute and 1 second: hours run on past 24 instead of turning
    // into days, while minutes and seconds get two digits.
    record.TimePlayedMS = (25 * 3600 + 61) * 1000LL;
    // Twelve entries with the same id still give 12, so the card counts entries and not distinct
    // items.
    record.OwnedCosmeticItems.itemIds.assign(12, 100);
    record.CurrencyBalance = 340;
    // Owed coins are part of the total shown: 340 + 10 = 350.
    record.OwedCurrencyBalance = 10;
    EXPECT_EQ(SaveChoice::Description(record), "Played: 25 hours, 01 mins, 01 secs\nUnlocked Items: 12/" +
                                                   std::to_string(CosmeticCatalogue::ItemCount()) + "\nCoins: 350");
}

// Two devices saved without seeing each other: the sync tool kept the second as a copy.
class CloudConflict : public CloudPanel {
protected:
    // The 5 coins in memory differ from the 111 and 222 in the cloud, so the balance alone tells a
    // test which record won, or that none was loaded.
    CloudConflict()
    {
        Build(std::make_unique<FolderCloudServices>(engine.dataDir().Path() / "cloud"));
        services->games.signedIn = true;
        Commit("quor.dat", "quor.dat.meta", 111, 100'000);
        Commit("quor (conflicted copy 2026-12-25).dat", "quor.dat (conflicted copy 2026-12-25).meta", 222, 200'000);
        state.SetCurrencyBalance(5);
    }
    // Writes a save as another device would leave it: plain JSON, without the Base64 of the local
    // file, and a metadata file beside it. The metadata names "quor.dat" even for the conflicted
    // copy, so both pairs claim to be the same save. The played time goes into the record and the
    // metadata alike.
    void Commit(const std::string& data, const std::string& meta, int coins, std::int64_t playedMs)
    {
        DataStore record;
        record.CurrencyBalance = coins;
        record.TimePlayedMS = playedMs;
        std::filesystem::create_directories(Cloud());
        ASSERT_TRUE(engine::FileIO::WriteFileAtomic(Cloud() / data, DataStoreJson::Write(record)));
        engine::SavedGameMetadata metadata{"quor.dat", std::chrono::milliseconds(playedMs), "", {}};
        ASSERT_TRUE(engine::FolderSavedGameCloud::WriteMetadata(Cloud() / meta, metadata));
    }
    std::filesystem::path Cloud() const { return engine.dataDir().Path() / "cloud"; }
    // Each copy is a data file and a metadata file, so 4 means both copies are there and 2 means
    // one is left.
    std::size_t FilesInCloud() const
    {
        return std::distance(std::filesystem::directory_iterator(Cloud()), std::filesystem::directory_iterator());
    }
    SaveConflictDialog& Dialog() const { return *Part("Save Conflict Dialog").GetComponent<SaveConflictDialog>(); }
    // Returns with the load still running, held up by the dialog, so that a test can tap a card or
    // close the dialog and then watch the returned id come to its end.
    engine::TaskId StartLoadAndWaitForTheDialog()
    {
        engine::InputGate::Current().Toggle(false); // as the cloud button does
        const auto load = Start(state.LoadCloud());
        StepUntil([&] { return Shown("Save Conflict Dialog"); });
        return load;
    }
};

TEST_F(CloudConflict, TheDialogOffersTheLongestPlayedFirstAndLosesNothingBeforeTheChoice)
{
    const auto load = StartLoadAndWaitForTheDialog();
    EXPECT_TRUE(engine::InputGate::Current().IsAllowed()); // lifted while the player chooses
    // The copy with 222 coins has 200 seconds of play against 100, so it takes the first card
    // although it is the conflicted copy.
    EXPECT_TRUE(Part("Save Conflict Dialog/Panel/Card A/Description")
                    .GetComponent<engine::Text>()
                    ->text.ends_with("Coins: 222"));
    EXPECT_TRUE(Part("Save Conflict Dialog/Panel/Card B/Description")
                    .GetComponent<engine::Text>()
                    ->text.ends_with("Coins: 111"));

    // However long the player looks, the load waits and both copies stay.
    engine.Step(int(GooglePlaySaveStrategy::SERVICE_ANSWER_TIMEOUT * 60) + 60);
    // The frames above go one second past the service timeout, so that limit does not count the
    // time the player takes to choose.
    EXPECT_TRUE(runner.IsCoroutineRunning(load));
    EXPECT_EQ(FilesInCloud(), 4u);
    EXPECT_EQ(state.CurrencyBalance(), 5);
}

TEST_F(CloudConflict, EitherCardCanWinAndTheFirstTapCounts)
{
    const struct {
        const char* first;
        const char* second;
        int coins;
    } cases[] = {{"Card A", "Card B", 222}, {"Card B", "Card A", 111}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The first case settled the conflict and left one copy, so the folder is emptied and both
        // copies are written again for the second.
        if (std::string(c.first) == "Card B") {
            std::filesystem::remove_all(Cloud());
            Commit("quor.dat", "quor.dat.meta", 111, 100'000);
            Commit("quor (conflicted copy 2026-12-25).dat", "quor.dat (conflicted copy 2026-12-25).meta", 222, 200'000);
        }
        const auto load = StartLoadAndWaitForTheDialog();
        Tap(std::string("Save Conflict Dialog/Panel/") + c.first + "/Keep Button");
        // The other card is tapped before a frame passes. If this tap counted, the balance below
        // would be that of the wrong card.
        Tap(std::string("Save Conflict Dialog/Panel/") + c.second + "/Keep Button");
        StepUntil([&] { return !runner.IsCoroutineRunning(load) && Idle(); });

        EXPECT_EQ(state.CurrencyBalance(), c.coins);
        EXPECT_FALSE(Shown("Save Conflict Dialog"));
        EXPECT_FALSE(engine::InputGate::Current().IsAllowed()); // back as it was before the dialog
        EXPECT_EQ(FilesInCloud(), 2u);
        // The winner ends up under the main name even when it came from the conflicted copy, as
        // the 222 coins of the first case do.
        EXPECT_EQ(DataStoreJson::Read(*engine::FileIO::ReadFile(Cloud() / "quor.dat"))->CurrencyBalance, c.coins);
    }
}

TEST_F(CloudConflict, ACopyThatIsNotARecordIsNeverOfferedAndTheOtherWins)
{
    // Cuts the JSON short but leaves the metadata whole, so the conflict is still found while one
    // side cannot be read.
    ASSERT_TRUE(engine::FileIO::WriteFileAtomic(Cloud() / "quor (conflicted copy 2026-12-25).dat", "{\"SaveSyst"));
    LogCapture log;
    RunToEnd(state.LoadCloud());
    EXPECT_TRUE(log.Contains("[ConflictResolverGPG] original data store could not be loaded, using unmerged"));
    EXPECT_FALSE(Shown("Save Conflict Dialog"));
    // The readable copy wins although its played time is the shorter one, and the load ends
    // without a tap.
    EXPECT_EQ(state.CurrencyBalance(), 111);
}

TEST_F(CloudConflict, ClosingTheDialogUndecidedKeepsBothCopies)
{
    const auto load = StartLoadAndWaitForTheDialog();
    // Hiding the dialog without a tap has to end the load too, or it would wait for a choice that
    // can no longer be made.
    Part("Save Conflict Dialog").SetActive(false);
    StepUntil([&] { return !runner.IsCoroutineRunning(load) && Idle(); });
    EXPECT_EQ(FilesInCloud(), 4u);
    EXPECT_EQ(state.CurrencyBalance(), 5);
}

} // namespace
