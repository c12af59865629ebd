/*
 * Runs the home scene's mission screen against a fresh save record: its cards, the claim of a
 * finished set, skips, completion popups and the places a card leads to. The fixture loads the
 * record and completes the tutorial before the scene, because the mission controller is built from
 * that record. Tests change missions or save data in place, call the controller's and the cards'
 * handlers, and step the engine before they look again, since rebuilt cards replace the old ones
 * at the end of a frame. A claim runs over many frames and replaces the current missions, so
 * mission pointers are fetched anew after it.
 */
#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "economy/CosmeticItem.h"
#include "economy/ItemButton.h"
#include "frontend/PopupAnimationManager.h"
#include "frontend/SceneController.h"
#include "missions/MissionCard.h"
#include "missions/MissionRewardAvailableIndicator.h"
#include "missions/MissionTimer.h"
#include "missions/MissionsButton.h"
#include "missions/MissionsUIAnimationController.h"
#include "missions/QuorMissionController.h"
#include "missions/framework/MissionBase.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "missions/framework/MissionPool.h"
#include "missions/framework/MissionPoolReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "services/LocalizationManager.h"
#include "support/Languages.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include "world/LevelSet.h"

#include <gtest/gtest.h>

using namespace engine;
using Tallowby::Missions::MissionBase;

namespace {

// The home scene with its mission screen, over a fresh record.
class MissionScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services = services_testing::InstallFakeServices(engine);
        services_testing::LoadRecord(engine);
        services_testing::CompleteTutorial();
        LoadMissionsScene();
    }

    // Can be called again within a test to reload the scene. It looks up the controller afresh
    // each time, because the pointer from an earlier load belongs to the scene that was replaced.
    void LoadMissionsScene()
    {
        engine->scenes().LoadScene("ZezirIdizadAdozOvav");
        engine.Step(2);
        qmc = engine->world().FindObjectOfType<QuorMissionController>();
        // Missions() goes through both pointers, so they are checked before it is called. A failed
        // assertion here leaves this helper only; in SetUp it also keeps the test body from
        // running.
        ASSERT_TRUE(qmc && qmc->MissionController());
        ASSERT_EQ(Missions().size(), 3u);
    }

    // This is the live record, not a copy: what a test writes here is what the screen reads next.
    SaveState& Save() { return DataManager::instance().saveState; }
    // The pointers are those of the current set. Call this again after a claim or after the
    // controller is created anew.
    std::vector<MissionBase*> Missions() const { return qmc->MissionController()->CurrentMissions(); }
    // Inactive objects are searched too, so a card is found even while the screen is closed. Null
    // means an empty slot. After a change that rebuilds the cards, step a frame first or the old
    // card may be the one returned.
    MissionCard* CardIn(std::size_t slot) const
    {
        GameObject* parent = qmc->missionUICardParents[slot].get();
        return parent ? parent->GetComponentInChildren<MissionCard>(true) : nullptr;
    }
    // Completes the missions directly, past the cards, their confirmation panel and the check of
    // the balance.
    void CompleteAll()
    {
        for (MissionBase* m : Missions())
            m->SkipMission();
    }
    // Lets the claim animation play out (or its watchdog end it).
    void FinishClaim()
    {
        // The limit of 600 frames turns a claim that never ends into a failed assertion instead of
        // a test that hangs.
        for (int i = 0; i < 600 && qmc->IsClaiming(); ++i)
            engine.Step();
        ASSERT_FALSE(qmc->IsClaiming());
    }

    testing_support::TestEngine engine;
    FakeServices* services = nullptr;
    // Owned by the scene and set by LoadMissionsScene, so it is null until the first load.
    QuorMissionController* qmc = nullptr;
};

} // namespace

TEST_F(MissionScreen, ThreeCardsInMissionOrderWithTheirObjectivesAndProgress)
{
    qmc->MissionButtonClicked();
    engine.Step();
    const auto missions = Missions();
    for (std::size_t i = 0; i < 3; ++i) {
        MissionCard* card = CardIn(i);
        ASSERT_TRUE(card) << i;
        EXPECT_EQ(card->mission, missions[i]);
        EXPECT_EQ(card->objectiveText->text, card->ObjectiveText());
        // "{0}" is the placeholder for a number in the localized text; finding it on the card
        // would mean that it was never filled in.
        EXPECT_EQ(card->objectiveText->text.find("{0}"), std::string::npos);
        // Nothing has been played on a fresh record, so a mission that requires 10 reads "0 / 10".
        EXPECT_EQ(card->progressText->text, "0 / " + std::to_string(missions[i]->Requirement));
        EXPECT_TRUE(card->skipButton->gameObject().activeSelf());
    }
    // The lock panel and the claim button take turns: the panel covers the reward until the whole
    // set is complete.
    EXPECT_TRUE(qmc->rewardLockPanel->activeSelf());
    EXPECT_FALSE(qmc->claimRewardButton->activeSelf());
    // The level is 1 before any claim; the language test further down reads 2 after one.
    EXPECT_NE(qmc->missionLevelText->text.find('1'), std::string::npos);
}

TEST_F(MissionScreen, AClaimPaysTheSummedCoinsOnceWhateverTheTaps)
{
    // Summed before the claim, which puts other missions in place of these.
    int sum = 0;
    for (MissionBase* m : Missions())
        sum += m->Rewards.CoinReward;
    // With a sum of zero the claim would take the path for a set without reward and the test would
    // prove nothing.
    ASSERT_GT(sum, 0);
    CompleteAll();
    qmc->MissionButtonClicked();
    EXPECT_TRUE(qmc->claimRewardButton->activeSelf());
    EXPECT_EQ(qmc->coinRewardAmountText->text, "+" + std::to_string(sum));

    const int before = Save().CurrencyBalance();
    int balanceUpdates = 0;
    // Counting the updates catches a payment made in parts, or paid and taken back, which the
    // final balance alone would hide.
    auto counting = Save().OnCurrencyBalanceUpdated.Subscribe([&](int) { ++balanceUpdates; });
    // The first tap starts the claim and the other four fall on the frames after it, while it is
    // meant to be running.
    for (int tap = 0; tap < 5; ++tap) {
        qmc->ClaimRewardsButtonClicked();
        engine.Step();
    }
    FinishClaim();
    // By now the new set is on screen and unfinished, so this tap has nothing to pay.
    qmc->ClaimRewardsButtonClicked();
    EXPECT_EQ(Save().CurrencyBalance(), before + sum);
    EXPECT_EQ(balanceUpdates, 1);
    EXPECT_EQ(Save().MissionSaveData().MissionRewardsClaimed, 1);
    EXPECT_FALSE(qmc->inputBlocker->activeSelf());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(CardIn(i)->mission->IsComplete()) << "new missions are shown";
}

TEST_F(MissionScreen, GearRewardsAreGrantedAsItemsBesideTheCoins)
{
    const auto missions = Missions();
    // A reward is a coin amount followed by item ids. The three missions together give 100 coins
    // and two items, with the coins and the items coming from different missions.
    missions[0]->Rewards = {0, {100, 121}}; // 100 is owned from the start, 121 is not
    missions[1]->Rewards = {100, {}};
    missions[2]->Rewards = {0, {}};
    CompleteAll();
    qmc->MissionButtonClicked();
    // Gear anywhere in the set decides the type and the panel shown, even though coins are paid as
    // well.
    EXPECT_EQ(qmc->rewardType, QuorMissionController::RewardType::CHEST);
    EXPECT_TRUE(qmc->gearRewardPanel->activeSelf());
    EXPECT_FALSE(qmc->coinRewardPanel->activeSelf());

    const int before = Save().CurrencyBalance();
    // A copy, not a reference, so it keeps the list as it was before the claim.
    const auto unseenBefore = Save().UnseenCosmeticItems().itemIds;
    qmc->ClaimRewardsButtonClicked();
    engine.Step();
    std::vector<int> shown;
    for (ItemButton* tile : qmc->missionsUIAnim->gearRewardParent->GetComponentsInChildren<ItemButton>(true)) {
        // A tile without an item is recorded as -1, so the comparison below fails with a readable
        // list instead of dereferencing null.
        shown.push_back(tile->item ? tile->item->itemId : -1);
        EXPECT_FALSE(tile->isLocked) << "a reward is shown, not sold";
    }
    EXPECT_EQ(shown, (std::vector<int>{100, 121})) << "the claim shows the gear as the shop's tiles";
    FinishClaim();
    EXPECT_EQ(Save().CurrencyBalance(), before + 100);
    const auto& owned = Save().OwnedCosmeticItems().itemIds;
    // The owned list keeps duplicates: item 100 was there once and is granted again, which makes
    // two, while 121 goes from none to one.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 100), 2);
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 121), 1);
    auto unseen = unseenBefore;
    unseen.push_back(121);
    // Item 121 is appended to the unseen list and 100 is not, because the player already had it.
    // The comparison also fixes the order.
    EXPECT_EQ(Save().UnseenCosmeticItems().itemIds, unseen);
}

TEST_F(MissionScreen, ASetWithoutRewardIsWarnedAndItsClaimShowsTheNewMissionsAtOnce)
{
    for (MissionBase* m : Missions())
        m->Rewards = {};
    CompleteAll();
    // Capturing starts before the screen opens, since opening it is what writes the first warning.
    testing_support::LogCapture log;
    qmc->MissionButtonClicked();
    EXPECT_TRUE(log.Contains("[MissionUI] The current combination of missions has no reward!"));
    qmc->ClaimRewardsButtonClicked();
    EXPECT_TRUE(log.Contains("[MissionUI] Reward type was undefined!"));
    // No frame has been stepped since the tap: without a reward there is no animation to wait for,
    // and the claim is settled within the call.
    EXPECT_FALSE(qmc->IsClaiming());
    // Missions() is asked again here, so this looks at the new set and not at the missions
    // completed above.
    EXPECT_FALSE(Missions().front()->IsComplete());
}

TEST_F(MissionScreen, ASkipCostsItsCoinsOnceAndCompletesTheMission)
{
    qmc->MissionButtonClicked();
    MissionCard* card = CardIn(1);
    MissionBase* skipped = card->mission;
    // Copied, because the id is compared at the end of the test, after the claim has replaced the
    // mission.
    const std::string skippedId = skipped->UniqueID;
    const int cost = skipped->MissionPool()->CostToSkipOneMission;
    // One coin short. The skip button must not open the confirmation, and confirming anyway must
    // neither take coins nor complete the mission, so both steps check the balance.
    Save().SetCurrencyBalance(cost - 1);
    card->OnSkipButtonClicked();
    EXPECT_FALSE(card->confirmSkipPanel->activeSelf());
    card->OnConfirmSkipMission();
    EXPECT_FALSE(skipped->IsComplete());
    EXPECT_EQ(Save().CurrencyBalance(), cost - 1);

    // Enough for three skips, so lack of money cannot be what stops the second confirmation below.
    // One payment leaves twice the cost.
    Save().SetCurrencyBalance(cost * 3);
    const int completed = Save().MissionSaveData().MissionsCompleted;
    card->OnSkipButtonClicked();
    EXPECT_TRUE(card->confirmSkipPanel->activeSelf());
    card->OnConfirmSkipMission();
    // A second confirmation in the same frame, while the old card still exists. The mission is
    // complete by then, so it must change nothing.
    card->OnConfirmSkipMission();
    EXPECT_TRUE(skipped->IsComplete());
    EXPECT_EQ(Save().CurrencyBalance(), cost * 2);
    EXPECT_EQ(Save().MissionSaveData().MissionsCompleted, completed + 1);
    EXPECT_EQ(services->analytics.Count("mission-skipped-" + skippedId), 1);
    engine.Step(); // the rebuilt cards replace the old ones at the end of the frame
    EXPECT_TRUE(CardIn(1)->completedTick->activeSelf());
    EXPECT_FALSE(CardIn(1)->skipButton->gameObject().activeSelf());

    // Skipping the other two makes the set claimable; the claim brings the next missions.
    for (std::size_t slot : {0u, 2u}) {
        // The balance left above is twice the cost, which pays for exactly these two skips. Each
        // pass ends with a frame so that the next card is looked up after the rebuild.
        CardIn(slot)->OnSkipButtonClicked();
        CardIn(slot)->OnConfirmSkipMission();
        engine.Step();
    }
    EXPECT_TRUE(qmc->claimRewardButton->activeSelf());
    qmc->ClaimRewardsButtonClicked();
    FinishClaim();
    for (MissionBase* m : Missions())
        EXPECT_NE(m->UniqueID, skippedId);
}

TEST_F(MissionScreen, ThePauseScreenShowsCardsWithoutSkipOrTap)
{
    // The pause screen has a card parent of its own, so the mission screen does not have to be
    // opened.
    qmc->UpdatePauseUI();
    const auto cards = qmc->pauseUICardParent->GetComponentsInChildren<MissionCard>(true);
    ASSERT_EQ(cards.size(), 3u);
    for (MissionCard* card : cards) {
        EXPECT_FALSE(card->interactable);
        // A card template may leave out the skip button or the click panel, so a null pointer
        // counts as hidden.
        EXPECT_FALSE(card->skipButton && card->skipButton->gameObject().activeSelf());
        EXPECT_FALSE(card->clickPanel && card->clickPanel->gameObject().activeSelf());
        EXPECT_EQ(card->objectiveText->text, card->ObjectiveText());
    }
}

TEST_F(MissionScreen, ChineseAndKoreanObjectivesUseThePlainLabel)
{
    // English comes last, so the test also covers the change back from the plain label to the
    // usual one.
    for (const char* language : {"zh-CN", "ko", "en"}) {
        Save().SetLanguage(language);
        // The screen is opened again after each change of language, and the frame lets the rebuilt
        // card take its slot before it is read.
        qmc->MissionButtonClicked();
        engine.Step();
        const bool plain = std::string(language) != "en";
        // The two labels exclude each other: one is active exactly when the other is not.
        EXPECT_EQ(CardIn(0)->objectiveTextPlain->gameObject().activeSelf(), plain) << language;
        EXPECT_EQ(CardIn(0)->objectiveText->gameObject().activeSelf(), !plain) << language;
    }
}

// Every mission of every pool, in every language, on the mission screen's card and the pause
// screen's: the objective stays inside its box, and the box clear of the tick and the skip button.
TEST_F(MissionScreen, EveryObjectiveInEveryLanguageFitsItsCardClearOfTheTickAndTheSkipButton)
{
    const Tallowby::Missions::MissionPoolAssets assets(engine->resources());
    // The shared pointers keep the pools, and with them the missions handed to the card, alive for
    // the whole loop.
    std::vector<std::shared_ptr<const Tallowby::Missions::MissionPool>> pools;
    for (std::string_view name : Tallowby::Missions::MissionController::MISSION_POOL_NAMES)
        pools.push_back(assets.Load("Missions/MissionPools/" + std::string(name)));
    qmc->MissionButtonClicked(); // a card is laid out in a slot of the open screen
    for (const char* cardTemplate : {"UI/Missions/MissionCard", "UI/Missions/PauseMissionCard"}) {
        SCOPED_TRACE(cardTemplate);
        GameObject* made =
            Instantiate(cardTemplate, std::nullopt, std::nullopt, &qmc->missionUICardParents[0]->transform());
        ASSERT_NE(made, nullptr);
        MissionCard& card = *made->GetComponent<MissionCard>();
        // The new card gets a frame to be laid out before its rectangles are read.
        engine.Step();
        // Works for components and game objects alike. The word "template" is required because the
        // type of o is not known until the lambda is instantiated.
        const auto rectOf = [](const auto* o) { return o->template GetComponent<RectTransform>()->rect(); };
        const Rect box = rectOf(card.objectiveText.get());
        EXPECT_FALSE(box.Overlaps(rectOf(card.completedTick.get())));
        // A template without a skip button has nothing to overlap, so the check is left out for
        // it.
        if (card.skipButton) {
            EXPECT_FALSE(box.Overlaps(rectOf(card.skipButton.get())));
        }

        for (const char* language : testing_support::SHIPPED_LANGUAGES) {
            Save().SetLanguage(language);
            LocalizationManager::instance().LoadLocalizedText(language);
            for (const auto& pool : pools)
                for (const auto& mission : pool->Missions) {
                    // One card serves for all missions: initialising it again rewrites its labels
                    // in the language loaded just before.
                    card.Initialize(*mission, *qmc, true);
                    // Measures the label the player would see, which is the plain one for
                    // languages such as Chinese and Korean.
                    Text& label = card.objectiveTextPlain->gameObject().activeSelf() ? *card.objectiveTextPlain
                                                                                     : *card.objectiveText;
                    const float authored = label.fontSize;
                    // The text is measured at the size it would be drawn with, so the fitted size
                    // has to be set before PreferredSize is called. The authored size is put back
                    // afterwards, or the next mission would start from a font already shrunk.
                    label.fontSize = label.FittedFontSize({box.width, box.height});
                    const Vector2 drawn = label.PreferredSize(box.width);
                    label.fontSize = authored;
                    EXPECT_TRUE(drawn.x <= box.width && drawn.y <= box.height)
                        << language << " " << mission->UniqueID << ": " << label.text << " needs " << drawn.x << "x"
                        << drawn.y << " of " << box.width << "x" << box.height;
                }
        }
        // The localization manager is a singleton, so the last language of the list would
        // otherwise still be loaded when the next template is made.
        Save().SetLanguage("en");
        LocalizationManager::instance().LoadLocalizedText("en");
        // The slot is emptied, and a frame stepped for the destruction to happen, before the
        // second template is put into it.
        Destroy(*made);
        engine.Step();
    }
}

// The back key reaches the close button under the claim's input blocker: the screen stays until
// the claim's animation has ended, so that the claim ends and the next one can be made.
TEST_F(MissionScreen, TheCloseWaitsForTheClaimsAnimationToEnd)
{
    CompleteAll();
    qmc->MissionButtonClicked();
    qmc->ClaimRewardsButtonClicked();
    engine.Step();
    // Asked for one frame into the claim, the close has to leave the screen up.
    qmc->HideMissionUI();
    engine.Step();
    EXPECT_TRUE(qmc->missionScreen->activeSelf());
    FinishClaim();
    // The same call again, now that IsClaiming is false, closes the screen.
    qmc->HideMissionUI();
    engine.Step();
    EXPECT_FALSE(qmc->missionScreen->activeSelf());
}

TEST_F(MissionScreen, ALanguageChangeDuringTheClaimPaysOnceAndRewritesTheScreen)
{
    int sum = 0;
    for (MissionBase* m : Missions())
        sum += m->Rewards.CoinReward;
    CompleteAll();
    qmc->MissionButtonClicked();
    const int before = Save().CurrencyBalance();
    qmc->ClaimRewardsButtonClicked();
    engine.Step();
    // Loading a language rewrites the screen in the middle of the claim. The tap that follows
    // checks that the rewriting does not make the reward claimable a second time.
    LocalizationManager::instance().LoadLocalizedText("fr-FR");
    qmc->ClaimRewardsButtonClicked();
    FinishClaim();
    // Copied before English is loaded again, since that rewrites the label. The number is 2
    // because one claim has been made.
    const std::string level = qmc->missionLevelText->text;
    LocalizationManager::instance().LoadLocalizedText("en");

    EXPECT_EQ(Save().CurrencyBalance(), before + sum);
    EXPECT_EQ(Save().MissionSaveData().MissionRewardsClaimed, 1);
    EXPECT_EQ(level, "Niveau de mission 2");
    // The card follows the loaded language by itself; the screen was not opened again.
    EXPECT_EQ(CardIn(0)->objectiveText->text, CardIn(0)->ObjectiveText()) << "written again in English";
}

TEST_F(MissionScreen, ThePeriodicEventRunsOnlyDuringARun)
{
    GameController* game = qmc->GameController();
    ASSERT_TRUE(game);
    engine.Step(30);
    EXPECT_FALSE(qmc->PeriodicTriggerRunning()) << "not at the title";
    game->Play(GameMode::ENDLESS);
    // Play has been called, but a single frame is not enough for the run to begin.
    engine.Step();
    EXPECT_FALSE(qmc->PeriodicTriggerRunning()) << "not before the run has started";
    bool ranDuringTheRun = false;
    // Goes on until the periodic event has been seen during the run and the run is over, with 1200
    // frames as the limit. At frame 600 the player's death is raised by hand, so the loop normally
    // ends shortly after that, when Playing turns false.
    for (int i = 0; i < 1200 && (game->Playing || !ranDuringTheRun); ++i) {
        engine.Step();
        // Remembers a sighting from any frame, so it does not matter that the event has stopped by
        // the end of the loop.
        ranDuringTheRun |= game->Playing && qmc->PeriodicTriggerRunning();
        if (game->Playing && i == 600)
            if (PlayerController* p = game->Player())
                p->Died.Invoke();
    }
    EXPECT_TRUE(ranDuringTheRun);
    // Also fails if the loop ran into its limit with the game still playing.
    ASSERT_FALSE(game->Playing);
    // Within one tick of the death, and before the death's beat has announced the run's end.
    engine.Step(40);
    EXPECT_FALSE(qmc->PeriodicTriggerRunning()) << "stopped when the play ended";
}

TEST_F(MissionScreen, EventsTellTheLevelSetAndLevelBeingPlayed)
{
    GameController* game = qmc->GameController();
    ASSERT_TRUE(game);
    const LevelSet* wastelands = LevelSet::GetLevelSet(LevelSetIdentifier::Wastelands);
    ASSERT_TRUE(wastelands);
    // The fields are set by hand without starting a run, which is enough because the view answers
    // from the game controller's current values.
    game->CurrentGameMode = GameMode::LEVEL;
    game->currentLevelSet = wastelands;
    game->currentLevel = 3;
    EXPECT_EQ(qmc->GameView()->CurrentLevelSet(), LevelSetIdentifier::Wastelands);
    EXPECT_EQ(qmc->GameView()->CurrentLevelNumber(), 3);
}

TEST_F(MissionScreen, MissionsCompletedTogetherAreAnnouncedOneAfterTheOther)
{
    PopupAnimationManager* popups = qmc->missionCompletePopupManager.get();
    ASSERT_TRUE(popups);
    // The first pool's first two missions, each one launch short: ten launches, three in mid-air.
    auto& data = Save().MissionSaveData();
    data.MissionPoolName = "01_Introductory1";
    data.MissionCompletionStatus.assign(7, false);
    data.CurrentMissions = {};
    // The stored progress is 9 of 10 for the first mission and 2 of 3 for the second; the third
    // has none and stays out of the way.
    data.CurrentMissions[0] = 9;
    data.CurrentMissions[1] = 2;
    data.CurrentMissions[2] = 0;
    // Progress is taken from the record when the controller is created, so the record is written
    // first and the missions are fetched afterwards.
    qmc->CreateMissionController();
    const auto missions = Missions();
    // Uses at(), which throws on an empty list, where an index would be undefined behaviour.
    auto shownIcon = [&] { return popups->popupImages.at(0)->sprite.path(); };
    // Between them the two events supply the missing step of each mission, 9 to 10 and 2 to 3. No
    // frame passes in between, so the second popup is asked for while the first is still playing.
    Tallowby::Missions::MissionController::DispatchMissionEvent(Tallowby::Missions::MissionEvent_PlayerJumped(1));
    Tallowby::Missions::MissionController::DispatchMissionEvent(Tallowby::Missions::MissionEvent_PlayerJumped(2));
    ASSERT_TRUE(missions[0]->IsComplete() && missions[1]->IsComplete());
    EXPECT_TRUE(popups->playingAnimation());
    EXPECT_EQ(popups->queued(), 1u) << "the second waits behind the first";
    EXPECT_EQ(shownIcon(), missions[0]->Icon());
    // 150 frames are longer than one popup and shorter than two, so the second is on screen here
    // and has ended after the next 150.
    engine.Step(150);
    EXPECT_EQ(popups->queued(), 0u);
    EXPECT_TRUE(popups->playingAnimation());
    EXPECT_EQ(shownIcon(), missions[1]->Icon());
    engine.Step(150);
    EXPECT_FALSE(popups->playingAnimation());
}

TEST_F(MissionScreen, ACardLeadsWhereItsMissionIsPlayed)
{
    using Action = Tallowby::Missions::OtherSettings::OnMissionCardClickedAction;
    SceneController* flow = SceneController::instance();
    ASSERT_TRUE(flow);
    MissionBase* mission = Missions()[0];
    // Sets the action on the mission before the screen opens, taps the first card and waits two
    // frames. Whatever the action, the mission screen must have closed by then.
    auto tapCard = [&](Action action) {
        mission->OtherSettings.onMissionCardClickedPrimaryAction = action;
        qmc->MissionButtonClicked();
        engine.Step();
        CardIn(0)->OnMissionCardClicked();
        engine.Step(2);
        EXPECT_FALSE(qmc->missionScreen->activeInHierarchy());
    };

    tapCard(Action::GEAR_SELECTION);
    EXPECT_TRUE(flow->equipmentUI->activeInHierarchy());
    // Leaves the equipment page, so the next tap starts from the home screen again.
    flow->HideEquipmentUIButtonClicked();
    engine.Step();

    // A challenge level not yet completed: the page of the set's highest unlocked level.
    auto& challenge = mission->Conditions.ChallengeLevel;
    challenge.EnableCondition = true;
    challenge.LevelSet = LevelSetIdentifier::Classic;
    challenge.LevelNumber = 20;
    // Read from the record and not assumed, since the expected page follows from it.
    const int highest = Save().GetHighestLevelUnlockedForSet(LevelSetIdentifier::Classic);
    tapCard(Action::LEVEL_SELECTION);
    EXPECT_TRUE(flow->levelSelectUI->activeInHierarchy());
    // Integer division rounds down to the start of a page. With 12 levels on a page, for example,
    // a highest level of 14 gives 13 / 12 * 12 = 12, and a highest level of 1 gives 0.
    EXPECT_EQ(flow->MinLevelNumToShowForSet(LevelSetIdentifier::Classic),
              (highest - 1) / flow->LEVELS_PER_PAGE * flow->LEVELS_PER_PAGE);
}

TEST_F(MissionScreen, TheMissionsCardsOwnButtonMarksItSeenAndOpensTheMissions)
{
    SceneController* flow = SceneController::instance();
    ASSERT_TRUE(flow && flow->missionsTutorial);
    // Completing the tutorial in SetUp does not set this flag, so the card is still due.
    ASSERT_FALSE(Save().MissionSaveData().HasSeenMissionTutorial);
    ASSERT_TRUE(flow->missionsTutorial->activeInHierarchy()) << "a new player meets the card";
    // The button is found by its path in the scene, so renaming either object breaks this lookup.
    Transform* show = flow->missionsTutorial->transform().Find("Card/ShowButton");
    ASSERT_TRUE(show);
    // Clicks the button itself instead of calling a handler, which also checks that the scene has
    // it connected.
    show->gameObject().GetComponent<engine::Button>()->Click();
    engine.Step(2);
    EXPECT_TRUE(Save().MissionSaveData().HasSeenMissionTutorial);
    EXPECT_FALSE(flow->missionsTutorial->activeInHierarchy());
    EXPECT_TRUE(qmc->missionScreen->activeInHierarchy());
    qmc->HideMissionUI();
    engine.Step(2);
    EXPECT_FALSE(flow->missionsTutorial->activeInHierarchy()) << "closing the missions does not bring the card back";
}

TEST_F(MissionScreen, ACardForEndlessStartsAnEndlessRun)
{
    using Action = Tallowby::Missions::OtherSettings::OnMissionCardClickedAction;
    Missions()[0]->OtherSettings.onMissionCardClickedPrimaryAction = Action::ENDLESS;
    qmc->MissionButtonClicked();
    engine.Step();
    CardIn(0)->OnMissionCardClicked();
    GameController* game = qmc->GameController();
    // Stops as soon as the run is playing. 120 frames are the limit, and the check below fails if
    // they were not enough.
    for (int i = 0; i < 120 && !game->Playing; ++i)
        engine.Step();
    EXPECT_TRUE(game->Playing);
    EXPECT_EQ(game->CurrentGameMode, GameMode::ENDLESS);
}

TEST_F(MissionScreen, OnlyAnUnfinishedMissionThatAsksForItBringsTheRetryButton)
{
    EXPECT_FALSE(qmc->ShouldShowRetryButtonOnLevelComplete());
    MissionBase* asking = Missions()[1];
    // One mission of the three is enough to bring the button.
    asking->OtherSettings.ShowRetryButtonOnLevelComplete = true;
    EXPECT_TRUE(qmc->ShouldShowRetryButtonOnLevelComplete());
    asking->SkipMission();
    EXPECT_FALSE(qmc->ShouldShowRetryButtonOnLevelComplete()) << "a finished mission asks for nothing";
}

TEST_F(MissionScreen, AMenuButtonPulsesAndIsMarkedWhileAClaimWaits)
{
    // A button of the menu's own, which finds the mission controller by itself.
    GameObject& button = CreateGameObject("MenuMissionsButton");
    GameObject& mark = CreateGameObject("RewardMark", &button.transform());
    // Kept inactive while it is put together, so the components are first enabled in the loop,
    // when their fields have been filled in.
    button.SetActive(false);
    auto& anim = button.AddComponent<Animator>();
    anim.controller = "Animators/Missions/MissionsButton";
    button.AddComponent<MissionsButton>().anim = &anim;
    button.AddComponent<MissionRewardAvailableIndicator>().indicator = &mark;
    // The unfinished case has to come first, because completing the missions cannot be undone
    // within the test.
    for (const bool complete : {false, true}) {
        if (complete)
            CompleteAll();
        // Switching the button off and on makes its components look at the missions again. In the
        // first pass it is inactive already and this line changes nothing.
        button.SetActive(false);
        button.SetActive(true);
        engine.Step(2);
        EXPECT_TRUE(anim.IsInState(complete ? "Pulse" : "Idle")) << anim.currentStateName();
        EXPECT_EQ(mark.activeSelf(), complete);
    }
}

TEST_F(MissionScreen, ARecordNamingAPoolThatIsGoneStartsTheMissionsOver)
{
    auto& data = Save().MissionSaveData();
    // The record is changed in memory and the scene loaded again, which builds a controller from
    // the name of a pool that does not exist.
    data.MissionPoolName = "99_Retired";
    data.MissionRewardsClaimed = 4;
    testing_support::LogCapture log;
    LoadMissionsScene();
    EXPECT_TRUE(log.AnyContaining("no longer exists"));
    EXPECT_EQ(data.MissionPoolName, "01_Introductory1");
    // Starting over concerns the pool and its missions; the number of claimed rewards is kept.
    EXPECT_EQ(data.MissionRewardsClaimed, 4);
}

TEST(MissionTimerBar, TheWidthStaysBetweenItsBounds)
{
    // Between 0 and 1 the width follows 50 + 300 * f, so 0.5 gives 200. On the same line -0.5
    // would give -100 and 7 would give 2150, which is why values outside the range end at the
    // bounds.
    EXPECT_EQ(MissionTimer::BarWidth(-0.5f), MissionTimer::BAR_WIDTH_MIN);
    EXPECT_EQ(MissionTimer::BarWidth(0.0f), 50.0f);
    EXPECT_EQ(MissionTimer::BarWidth(0.5f), 200.0f);
    EXPECT_EQ(MissionTimer::BarWidth(1.0f), 350.0f);
    EXPECT_EQ(MissionTimer::BarWidth(7.0f), MissionTimer::BAR_WIDTH_MAX);
}
