/*
 * Ties the missions to the game: it passes run events on to them, shows them as cards and pays out
 * their rewards. Awake builds the inner mission controller from the loaded record and subscribes
 * to the game; LateUpdate then keeps the mission screen in step with the front end's overlay. A
 * claim runs from ClaimRewardsButtonClicked through the payout to the animation, whose callbacks
 * ShowNewMissions and FinishClaim end it, with claiming_ barring a second claim or a close
 * meanwhile. The mission and pause screens share one card list, which is emptied before either is
 * filled.
 */
#include "missions/QuorMissionController.h"

#include "frontend/PopupAnimationManager.h"
#include "frontend/SceneController.h"
#include "missions/MissionCard.h"
#include "missions/MissionTimer.h"
#include "missions/MissionsUIAnimationController.h"
#include "missions/framework/MissionPoolReader.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRef.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/LocalizationManager.h"
#include "services/TextFormat.h"
#include "world/LevelSet.h"

using namespace engine;
using namespace Tallowby::Missions;

void QuorMissionController::DescribeFields(Fields& f)
{
    f("gameController", gameController);
    f("cardTemplate", cardTemplate);
    f("pauseCardTemplate", pauseCardTemplate);
    f("missionUICardParents", missionUICardParents);
    f("pauseUICardParent", pauseUICardParent);
    f("pauseScreen", pauseScreen);
    f("missionScreen", missionScreen);
    f("missionsTutorial", missionsTutorial);
    f("missionsButton", missionsButton);
    f("rewardLockPanel", rewardLockPanel);
    f("claimRewardButton", claimRewardButton);
    f("claimedRewardText", claimedRewardText);
    f("coinRewardPanel", coinRewardPanel);
    f("coinRewardAnim", coinRewardAnim);
    f("coinRewardAmountText", coinRewardAmountText);
    f("gearRewardPanel", gearRewardPanel);
    f("gearRewardAnim", gearRewardAnim);
    f("missionDifficultyText", missionDifficultyText);
    f("missionLevelText", missionLevelText);
    f("missionsUIAnim", missionsUIAnim);
    f("inputBlocker", inputBlocker);
    f("missionTimer", missionTimer);
    f("missionCompletePopupManager", missionCompletePopupManager);
}

namespace {

// An object that is active itself but sits under an inactive parent counts as not shown, and so
// does an empty handle.
bool Shown(const Handle<GameObject>& object)
{
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

// The pause screen's cards stand one under the other.
constexpr float PAUSE_CARD_STEP = 182.0f;

} // namespace

::GameController* QuorMissionController::GameController() const { return gameController.get(); }

void QuorMissionController::Awake()
{
    if (!gameController)
        if (auto found = engine().world().FindObjectsOfType<::GameController>(true); !found.empty())
            gameController = found.front();
    // Worlds built without a record (some tests) have no missions to play.
    if (DataManager::instance().saveState.Data())
        CreateMissionController();
    else
        Log::Warning("[QuorMissionController] No record is loaded: no missions");
    // The subscriptions are made even when no record was loaded, so handlers that need
    // missionController_ must test it themselves.
    if (::GameController* game = gameController.get()) {
        startedSubscription_ = game->GameStarted.Subscribe([this] { OnGameStarted(); });
        endlessEndedSubscription_ = game->EndlessRunCompleted.Subscribe([this] { OnGameEnded(); });
        levelFailedSubscription_ = game->LevelFailed.Subscribe([this] { OnGameEnded(); });
        levelCompletedSubscription_ = game->LevelCompleted.Subscribe([this](bool won) { OnLevelCompleted(won); });
        pauseSubscription_ = game->PauseToggled.Subscribe([this](bool paused) { OnPauseToggled(paused); });
    }
    languageSubscription_ =
        LocalizationManager::instance().OnNewLanguageLoaded.Subscribe([this] { OnNewLanguageLoaded(); });
}

void QuorMissionController::OnNewLanguageLoaded()
{
    // A hidden screen needs no new subheadings now, because ShowMissionScreen writes them at the
    // next opening. Existing cards, on either screen, are refreshed at once.
    if (Shown(missionScreen))
        UpdateMissionUISubheadings();
    for (auto& card : currentMissionCards)
        if (MissionCard* c = card.get())
            c->UpdateCard();
}

void QuorMissionController::Update()
{
    if (missionController_)
        missionController_->DEBUG_Update(engine().input());
}

void QuorMissionController::LateUpdate()
{
    // After the frame's taps: the front end's overlay may have opened or closed in this one.
    FollowFrontEndsMissionPanel();
}

void QuorMissionController::FollowFrontEndsMissionPanel()
{
    // The front end opens and closes its missions overlay; the mission screen is drawn over it.
    SceneController* flow = SceneController::instance();
    if (!flow)
        return;
    // With a front end present this button is switched off every frame, so activating it elsewhere
    // does not last.
    SetActive(missionsButton, false);
    const bool overlayOpen = Shown(flow->missionUI);
    // Opening and closing both follow the overlay, except that a running claim keeps the screen
    // up. If the overlay closes during a claim, the screen goes at the first LateUpdate after
    // FinishClaim has cleared claiming_.
    if (overlayOpen && !Shown(missionScreen))
        ShowMissionScreen();
    else if (!overlayOpen && Shown(missionScreen) && !claiming_)
        HideMissionScreen();
}

// The inner controller's callbacks capture this object, so it is dropped while the members they
// use still exist.
void QuorMissionController::OnDestroy() { missionController_.reset(); }

void QuorMissionController::SendAnalytics(const std::string& name) const
{
    Services::Current().Events().CustomEvent(name);
}

// Can run again to replace an existing controller. onScreen is read before the replacement and is
// false on the first build, so cards are redrawn here only when a visible screen has just lost its
// own.
void QuorMissionController::CreateMissionController()
{
    // A loaded record brings missions of its own: no card may outlive the ones it shows.
    const bool onScreen = Shown(missionScreen) && missionController_;
    DestroyCards();
    // The view is filled before the controller exists, because the pre-trigger callback uses it
    // without a test.
    gameView_.emplace(gameController);
    MissionControllerCallbacks callbacks;
    callbacks.missionPoolStartedCallback = [this](const MissionPool& pool) {
        SendAnalytics("mission-pool-started-" + pool.UniqueID);
    };
    callbacks.missionPoolCompletedCallback = [this](const MissionPool& pool) {
        SendAnalytics("mission-pool-completed-" + pool.UniqueID);
    };
    callbacks.missionStartedCallback = [this](const MissionBase& m) { SendAnalytics("mission-started-" + m.UniqueID); };
    callbacks.missionCompletedCallback = [this](const MissionBase& m) { OnMissionCompleted(m); };
    callbacks.missionSkippedCallback = [this](const MissionBase& m) { SendAnalytics("mission-skipped-" + m.UniqueID); };
    callbacks.preTriggerCallback = [this](MissionEventBase& evt) { OnMissionEventPreTrigger(evt); };
    callbacks.saveCallback = [] { SaveController::SaveLocal(); };

    MissionSaveData& data = DataManager::instance().saveState.MissionSaveData();
    missionController_.emplace(data, std::move(callbacks), MissionPoolAssets(engine().resources()).Loader());
    // A record naming a pool or mission this version no longer has would leave the player without
    // missions for good; the progress counters stay, the current set starts over.
    if (missionController_->CurrentMissions().empty()) {
        Log::Warning("[QuorMissionController] The saved missions could not be restored; starting the missions over");
        missionController_->StartInitialMissions();
    }
    if (onScreen)
        UpdateMissionUI();
}

void QuorMissionController::OnMissionCompleted(const MissionBase& mission)
{
    // The forced first-play tutorial teaches the launch undisturbed: its missions complete quietly.
    const SceneController* flow = SceneController::instance();
    if (!flow || !flow->IsPlayingForcedTutorial())
        if (PopupAnimationManager* popups = missionCompletePopupManager.get())
            popups->PlayOrEnqueuePopup(SpriteRef(mission.Icon()));
    // Sent in the forced tutorial too; only the popup is held back there.
    SendAnalytics("mission-completed-" + mission.UniqueID);
}

// Gives the event its view of the game, then counts misses on the player: one missed-coin event
// raises CoinsMissed by 1. Other kinds of event leave as soon as they have the view.
void QuorMissionController::OnMissionEventPreTrigger(MissionEventBase& evt)
{
    evt.GameController = gameView_.get();
    const bool missedCoin = MissionEventAs<MissionEvent_MissedCoin>(evt) != nullptr;
    const bool missedPowerup = MissionEventAs<MissionEvent_MissedPowerup>(evt) != nullptr;
    if (!missedCoin && !missedPowerup)
        return;
    PlayerController* player = gameView_->PlayerCharacter();
    if (!player) {
        Log::Error("[MissionController] Player could not be found.");
        return;
    }
    if (missedCoin)
        ++player->CoinsMissed;
    else
        ++player->PowerupsMissed;
}

Task QuorMissionController::PeriodicTriggerProcess()
{
    // A death's beat ends the play a second before the run's end is announced: a dead ninja must
    // not go on counting time for the missions, so the tick stops with the play itself.
    for (;;) {
        // The wait comes before the test, so Playing is checked right before each event goes out.
        // A run shorter than one interval sends none.
        co_await WaitForSeconds(PERIODIC_TRIGGER_INTERVAL);
        const ::GameController* game = gameController.get();
        if (!game || !game->Playing)
            break;
        Tallowby::Missions::MissionController::DispatchMissionEvent(MissionEvent_Periodic());
    }
    // The task ends itself here, so the stored id is cleared and no later stop refers to a
    // finished task.
    periodicTask_ = 0;
}

// Gives three answers: true, false, or none while there is no controller or it has no missions
// loaded. Callers leave their display alone on none and ask again later. A controller found by the
// search is written back into the caller's handle, so the next call can skip the search.
std::optional<bool> QuorMissionController::RewardsAvailableFor(Handle<QuorMissionController>& controller,
                                                               const Component& hint)
{
    if (!controller)
        if (auto found = hint.engine().world().FindObjectsOfType<QuorMissionController>(true); !found.empty())
            controller = found.front();
    const QuorMissionController* qmc = controller.get();
    if (!qmc || !qmc->MissionController())
        return std::nullopt;
    return qmc->MissionController()->MissionRewardsAvailable();
}

// One mission is enough: it must be unfinished, ask for the button and have its generic conditions
// met by the current game. Without a controller the answer is false.
bool QuorMissionController::ShouldShowRetryButtonOnLevelComplete() const
{
    if (!missionController_ || !gameView_)
        return false;
    for (const MissionBase* m : missionController_->CurrentMissions())
        if (!m->IsComplete() && m->OtherSettings.ShowRetryButtonOnLevelComplete &&
            m->Conditions.CheckGenericMissionConditions(*gameView_))
            return true;
    return false;
}

void QuorMissionController::OnGameStarted()
{
    SetActive(missionsButton, false);
    if (!missionController_)
        return;
    // A task still running from an earlier run would send its events beside the new one, and each
    // interval would count twice.
    StopCoroutine(periodicTask_);
    periodicTask_ = StartCoroutine(PeriodicTriggerProcess());
    if (MissionTimer* timer = missionTimer.get())
        timer->StartSession(missionController_->CurrentMissions(), gameView_->PlayerCharacter(), *gameView_);
}

// Stops only the periodic event. The mission timer keeps its session until OnReturnedToMainMenu or
// the next start.
void QuorMissionController::OnGameEnded()
{
    StopCoroutine(periodicTask_);
    periodicTask_ = 0;
}

// Won or lost makes no difference to the periodic event, so the flag is ignored.
void QuorMissionController::OnLevelCompleted(bool) { OnGameEnded(); }

void QuorMissionController::OnPauseToggled(bool paused)
{
    // The front end's pause screen has a place for the cards; without it the mission canvas
    // brings its own.
    SceneController* flow = SceneController::instance();
    // The front end's panel replaces the authored parent, and UpdatePauseUI below reads that
    // handle, so this choice has to come first.
    if (flow && flow->pauseScreenMissionsPanel)
        pauseUICardParent = flow->pauseScreenMissionsPanel;
    else
        SetActive(pauseScreen, paused);
    if (paused)
        UpdatePauseUI();
    else
        DestroyCards();
}

void QuorMissionController::OnReturnedToMainMenu()
{
    if (MissionTimer* timer = missionTimer.get())
        timer->EndSession();
}

// An empty handle is skipped, so a scene may leave out parts of the UI without its callers having
// to check.
void QuorMissionController::SetActive(const Handle<GameObject>& object, bool active)
{
    if (GameObject* o = object.get())
        o->SetActive(active);
}

void QuorMissionController::MissionButtonClicked()
{
    // The overlay is opened along with the screen; otherwise the next LateUpdate would find it
    // closed and hide the screen again.
    if (SceneController* flow = SceneController::instance(); flow && !Shown(flow->missionUI))
        flow->ShowMissionUI();
    ShowMissionScreen();
}

void QuorMissionController::ShowMissionScreen()
{
    SetActive(missionScreen, true);
    UpdateMissionUISubheadings();
    UpdateMissionUI();
}

// Makes no check for a running claim, so callers test claiming_ before they come here.
void QuorMissionController::HideMissionScreen()
{
    DestroyCards();
    SetActive(missionScreen, false);
}

void QuorMissionController::TutorialMissionButtonClicked()
{
    DataManager::instance().saveState.MissionSaveData().HasSeenMissionTutorial = true;
    SetActive(missionsTutorial, false);
    MissionButtonClicked();
}

void QuorMissionController::HideMissionUI()
{
    // The back key reaches the close button under the claim's input blocker: the claim's
    // animation finishes first, or the next claim would wait on it for good.
    if (claiming_)
        return;
    HideMissionScreen();
    // The overlay must close too, or the next LateUpdate would see it open and bring the screen
    // back.
    if (SceneController* flow = SceneController::instance(); flow && Shown(flow->missionUI))
        flow->HideMissionUI();
}

void QuorMissionController::UpdateMissionUISubheadings()
{
    if (!missionController_)
        return;
    const LocalizationManager& text = LocalizationManager::instance();
    if (Text* difficulty = missionDifficultyText.get()) {
        const MissionPool* pool = missionController_->CurrentMissionPool();
        // The pool's UniqueID completes the key, so a pool called "easy" is looked up as
        // "mission_pool_display_name_easy". Each pool therefore needs an entry of its own in the
        // localization. With no current pool, the bare prefix is looked up.
        const std::string poolName =
            text.GetLocalizedValue("mission_pool_display_name_" + (pool ? pool->UniqueID : std::string()));
        difficulty->text = FormatText(text.GetLocalizedValue(MISSION_DIFFICULTY_LOCALIZATION_KEY), {poolName});
    }
    if (Text* level = missionLevelText.get())
        level->text = FormatText(text.GetLocalizedValue(MISSION_LEVEL_LOCALIZATION_KEY),
                                 DataManager::instance().saveState.MissionLevel());
}

// Clears the cards of whichever screen made them. A handle may already be empty if its card went
// away with its parent.
void QuorMissionController::DestroyCards()
{
    for (auto& card : currentMissionCards)
        if (MissionCard* c = card.get())
            Destroy(c->gameObject());
    currentMissionCards.clear();
}

// Returns null if the template can't be created or carries no MissionCard; in the second case the
// useless object is destroyed again. A good card is added to currentMissionCards here, which is
// how DestroyCards finds it later.
MissionCard* QuorMissionController::CreateCard(const std::string& templatePath, GameObject& parent,
                                               MissionBase& mission, bool interactable)
{
    GameObject* created = Instantiate(templatePath, std::nullopt, std::nullopt, &parent.transform());
    MissionCard* card = created ? created->GetComponent<MissionCard>() : nullptr;
    if (!card) {
        Log::Error("[MissionUI] The card template " + templatePath + " has no MissionCard");
        if (created)
            Destroy(*created);
        return nullptr;
    }
    card->Initialize(mission, *this, interactable);
    currentMissionCards.emplace_back(card);
    return card;
}

// Needs missionController_, which callers test first. Missions worth 100, 0 and 250 coins make
// 350. Gear lists are joined as they are, so an item given by two missions appears twice.
void QuorMissionController::SumRewards()
{
    coinReward = 0;
    gearRewards.clear();
    for (const MissionBase* mission : missionController_->CurrentMissions()) {
        coinReward = SaturatingAdd(coinReward, mission->Rewards.CoinReward);
        gearRewards.insert(gearRewards.end(), mission->Rewards.GearRewards.begin(), mission->Rewards.GearRewards.end());
    }
}

void QuorMissionController::UpdateMissionUI()
{
    if (!missionController_)
        return;
    DestroyCards();
    const auto missions = missionController_->CurrentMissions();
    // Missions and slots are paired by index and the shorter list sets the end: three missions
    // with two slots give two cards. The rewards below are still summed over all the missions.
    for (std::size_t i = 0; i < missions.size() && i < missionUICardParents.size(); ++i)
        if (GameObject* parent = missionUICardParents[i].get())
            CreateCard(cardTemplate, *parent, *missions[i], true);
    SumRewards();
    const bool available = missionController_->MissionRewardsAvailable();
    SetActive(rewardLockPanel, !available);
    // ShowNewMissions comes through here in the middle of a claim; the button then stays hidden
    // until FinishClaim decides about it.
    SetClaimButtonShown(available && !claiming_);
    SetActive(claimedRewardText, false);
    ShowRewardPanels(available);
}

// Works from the totals SumRewards left behind, so that must run first. Gear takes precedence:
// with 500 coins and one item, only the chest panel is shown, though ClaimRewards pays out both.
// The chosen rewardType later selects the claim animation.
void QuorMissionController::ShowRewardPanels(bool rewardsAvailable)
{
    const char* trigger = rewardsAvailable ? ANIM_KEY_REWARD_GLOW : ANIM_KEY_REWARD_IDLE;
    auto setTrigger = [trigger](Animator* anim) {
        if (!anim)
            return;
        // A trigger stays set until a transition uses it, so both are cleared first; an old one
        // could otherwise fire after the new one.
        anim->ResetTrigger(ANIM_KEY_REWARD_IDLE);
        anim->ResetTrigger(ANIM_KEY_REWARD_GLOW);
        anim->SetTrigger(trigger);
    };
    if (!gearRewards.empty()) {
        rewardType = RewardType::CHEST;
        SetActive(coinRewardPanel, false);
        SetActive(gearRewardPanel, true);
        setTrigger(gearRewardAnim.get());
    } else if (coinReward <= 0) {
        Log::Warning("[MissionUI] The current combination of missions has no reward!");
        // Neither panel is touched in this case, so whatever was shown before stays.
        rewardType = RewardType::UNDEFINED;
    } else {
        rewardType = RewardType::COINS;
        SetActive(coinRewardPanel, true);
        SetActive(gearRewardPanel, false);
        if (Text* amount = coinRewardAmountText.get())
            amount->text = FormatText(COIN_REWARD_FORMAT, coinReward);
        setTrigger(coinRewardAnim.get());
    }
}

void QuorMissionController::SetClaimButtonShown(bool shown) { SetActive(claimRewardButton, shown); }

void QuorMissionController::UpdatePauseUI()
{
    if (!missionController_)
        return;
    DestroyCards();
    GameObject* parent = pauseUICardParent.get();
    if (!parent)
        return;
    const auto missions = missionController_->CurrentMissions();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        MissionCard* card = CreateCard(pauseCardTemplate, *parent, *missions[i], false);
        if (!card)
            continue;
        // The first three cards land at 182, 0 and -182, centred on the parent. A fourth would go
        // below them, at -364.
        if (auto* place = card->GetComponent<RectTransform>())
            place->anchoredPosition = {0, (1.0f - static_cast<float>(i)) * PAUSE_CARD_STEP};
    }
}

void QuorMissionController::ClaimRewardsButtonClicked()
{
    if (!missionController_)
        return;
    if (claiming_ || !missionController_->MissionRewardsAvailable()) {
        Log::Warning("[MissionUI] Mission rewards not yet available. Why were you able to claim them!?");
        return;
    }
    // Set before anything is paid, so a second click during the animation is turned away by the
    // test above.
    claiming_ = true;
    // The rewards of the set being claimed, whatever the screen showed last.
    SumRewards();
    ShowRewardPanels(true);
    Log::Info("[MissionUI] Claiming mission rewards: " + std::to_string(coinReward) + " coins and " +
              std::to_string(gearRewards.size()) + " items");
    SetActive(inputBlocker, true);
    // The payout must come before ClaimedMissionRewards, which ends the set these totals were
    // taken from. It also comes before the animation, so the player has the rewards even if no
    // clip plays.
    ClaimRewards();
    SetClaimButtonShown(false);
    SetActive(claimedRewardText, true);
    missionController_->ClaimedMissionRewards();
    // The claimed missions are gone; their cards stay on screen until the new ones replace them.
    for (auto& card : currentMissionCards)
        if (MissionCard* c = card.get())
            c->mission = nullptr;
    UpdateMissionUISubheadings();

    MissionsUIAnimationController* anim = missionsUIAnim.get();
    auto showNew = [this] { ShowNewMissions(); };
    auto finished = [this] { FinishClaim(); };
    if (rewardType == RewardType::CHEST && anim) {
        anim->PlayClaimGearAndGetNewMissions(showNew, finished, gearRewards);
    } else if (rewardType == RewardType::COINS && anim) {
        anim->PlayClaimCoinsAndGetNewMissions(showNew, finished);
    } else {
        if (rewardType == RewardType::UNDEFINED)
            Log::Error("[MissionUI] Reward type was undefined!");
        else if (!anim)
            Log::Error("[MissionUI] No claim animation: showing the new missions at once");
        else
            Log::Error("[MissionUI] Reward type has no animation: " + std::to_string(static_cast<int>(rewardType)));
        // Same order as with an animation: the new cards are built while claiming_ is still set,
        // then FinishClaim lifts the block.
        showNew();
        finished();
    }
}

void QuorMissionController::ClaimRewards()
{
    SaveState& save = DataManager::instance().saveState;
    if (coinReward != 0)
        save.SetCurrencyBalance(SaturatingAdd(save.CurrencyBalance(), coinReward));
    for (int item : gearRewards) {
        // Read before the item is added, since afterwards a new item would look owned and never be
        // marked unseen. An item listed twice is marked only on its first pass.
        const bool ownedBefore = save.DoesOwnCosmeticItem(item);
        save.AddCosmeticItemToInventory(item);
        if (!ownedBefore)
            save.AddCosmeticItemToUnseenItems(item);
    }
}

void QuorMissionController::ShowNewMissions()
{
    // The event goes out before the cards are built, so any progress it causes already shows on
    // them.
    Tallowby::Missions::MissionController::DispatchMissionEvent(MissionEvent_NewMissionsStarted());
    UpdateMissionUI();
}

// Lifts the block whether or not the screen is still visible; only the button depends on that. It
// is shown again at once if the new set can already be claimed.
void QuorMissionController::FinishClaim()
{
    claiming_ = false;
    SetActive(inputBlocker, false);
    if (missionController_ && missionScreen && missionScreen->activeInHierarchy())
        SetClaimButtonShown(missionController_->MissionRewardsAvailable());
}

void QuorMissionController::OpenDestination(const MissionCardDestination& destination)
{
    HideMissionUI();
    SceneController* flow = SceneController::instance();
    ::GameController* game = gameController.get();
    const LevelSet* set = LevelSet::GetLevelSet(destination.levelSet);
    using Action = OtherSettings::OnMissionCardClickedAction;
    // ENDLESS and GEAR_SELECTION use no level set and return directly. LEVEL and LEVEL_SELECTION
    // break instead, to reach the check below that logs a missing set.
    switch (destination.action) {
    case Action::ENDLESS:
        // The front end is preferred; without one, the run is started directly on the game
        // controller.
        if (flow)
            flow->EndlessModeButton();
        else if (game)
            game->Play(GameMode::ENDLESS);
        return;
    case Action::LEVEL:
        if (flow && set)
            flow->OnLevelButtonClicked(*set, destination.levelNumber);
        break;
    case Action::LEVEL_SELECTION:
        if (flow && set) {
            // The page is chosen before the level selection opens, so that it opens on the
            // mission's level.
            flow->ShowLevelSelectPageContainingLevel(destination.levelSet, destination.levelNumber);
            flow->LevelSelectButton(*set);
        }
        break;
    case Action::GEAR_SELECTION:
        if (flow)
            flow->ShowEquipmentUIButtonClicked();
        return;
    default: return;
    }
    if (!set)
        Log::Error(std::string("[MissionCard] No level set ") + LevelSet::IdentifierName(destination.levelSet) +
                   " to open for the mission");
}

// UI elements reach these methods through the strings, so a key must stay as the UI names it even
// if its method is renamed.
void QuorMissionController::UiEvents(UiEventTable& events)
{
    events("MissionButtonClicked", [this] { MissionButtonClicked(); });
    events("TutorialMissionButtonClicked", [this] { TutorialMissionButtonClicked(); });
    events("HideMissionUI", [this] { HideMissionUI(); });
    events("ClaimRewardsButtonClicked", [this] { ClaimRewardsButtonClicked(); });
}
