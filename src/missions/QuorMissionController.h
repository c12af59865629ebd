#pragma once

#include "missions/GameMissionView.h"
#include "missions/RunTimeOwner.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/OtherSettings.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "platform/ui/UiEventReceiver.h"
#include "shared/LevelSetIdentifier.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Text;
} // namespace engine
class GameController;
class MissionCard;
class MissionTimer;
class MissionsUIAnimationController;
class PopupAnimationManager;

// Where a tapped mission card leads.
struct MissionCardDestination {
    Tallowby::Missions::OtherSettings::OnMissionCardClickedAction action{};
    LevelSetIdentifier levelSet = LevelSetIdentifier::Classic;
    int levelNumber = 1;
};

// Joins the mission framework to the game: builds the mission controller over the record's
// mission data, answers its callbacks (analytics, completion popups, saves), completes every event
// before delivery, ticks the periodic event during runs, fills the mission screen and the pause
// screen with cards, and grants a set's rewards exactly once per claim.
class QuorMissionController : public engine::ComponentOf<QuorMissionController>, public engine::UiEventReceiver {
public:
    static constexpr const char* MISSION_DIFFICULTY_LOCALIZATION_KEY = "mission_difficulty";
    static constexpr const char* MISSION_LEVEL_LOCALIZATION_KEY = "mission_level";
    static constexpr const char* COIN_REWARD_FORMAT = "+{0}";
    static constexpr const char* ANIM_KEY_REWARD_IDLE = "Idle";
    static constexpr const char* ANIM_KEY_REWARD_GLOW = "Glow";
    static constexpr float PERIODIC_TRIGGER_INTERVAL = 0.5f;

    enum class RewardType : int { UNDEFINED = 0, COINS = 1, CHEST = 2 };

    // ---- authored ------------------------------------------------------------------------------
    engine::Handle<::GameController> gameController;
    std::string cardTemplate = "UI/Missions/MissionCard";
    std::string pauseCardTemplate = "UI/Missions/PauseMissionCard";
    std::vector<engine::Handle<engine::GameObject>> missionUICardParents;
    engine::Handle<engine::GameObject> pauseUICardParent;
    // The pause screen's missions panel, shown and hidden here while no scene flow does it.
    engine::Handle<engine::GameObject> pauseScreen;
    // The mission screen's root, shown and hidden here while no scene flow does it.
    engine::Handle<engine::GameObject> missionScreen;
    engine::Handle<engine::GameObject> missionsTutorial;
    // The menu's missions button, put away while a run is on.
    engine::Handle<engine::GameObject> missionsButton;
    engine::Handle<engine::GameObject> rewardLockPanel;
    engine::Handle<engine::GameObject> claimRewardButton;
    engine::Handle<engine::GameObject> claimedRewardText;
    engine::Handle<engine::GameObject> coinRewardPanel;
    engine::Handle<engine::Animator> coinRewardAnim;
    engine::Handle<engine::Text> coinRewardAmountText;
    engine::Handle<engine::GameObject> gearRewardPanel;
    engine::Handle<engine::Animator> gearRewardAnim;
    engine::Handle<engine::Text> missionDifficultyText;
    engine::Handle<engine::Text> missionLevelText;
    engine::Handle<MissionsUIAnimationController> missionsUIAnim;
    engine::Handle<engine::GameObject> inputBlocker;
    engine::Handle<MissionTimer> missionTimer;
    // Announces each mission that play completes, one after another.
    engine::Handle<PopupAnimationManager> missionCompletePopupManager;
    void DescribeFields(engine::Fields& f) override;

    // ---- run-time ------------------------------------------------------------------------------
    std::vector<engine::Handle<MissionCard>> currentMissionCards;
    RewardType rewardType = RewardType::UNDEFINED;
    int coinReward = 0;
    std::vector<int> gearRewards;

    Tallowby::Missions::MissionController* MissionController() const { return missionController_.get(); }
    ::GameController* GameController() const;
    const GameMissionView* GameView() const { return gameView_.get(); }
    bool IsClaiming() const { return claiming_; }
    // For the menu hints: whether a claim waits, none while there are no missions yet. An
    // unauthored controller is looked up in the world, so hints on the front end's own buttons work.
    static std::optional<bool> RewardsAvailableFor(engine::Handle<QuorMissionController>& controller,
                                                   const engine::Component& hint);
    // Whether a mission the run just played for asks for the level to be played again.
    bool ShouldShowRetryButtonOnLevelComplete() const;
    // Whether the periodic mission event is being sent (only while a run is on).
    bool PeriodicTriggerRunning() const { return periodicTask_ != 0 && IsCoroutineRunning(periodicTask_); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Builds the mission controller over the record's mission data; again after a load replaced
    // the record. A record whose missions cannot be restored starts the missions over.
    void CreateMissionController();

    void MissionButtonClicked();
    void TutorialMissionButtonClicked();
    void HideMissionUI();
    void ClaimRewardsButtonClicked();
    void UpdatePauseUI();
    void OnReturnedToMainMenu();
    void UpdateMissionUI();
    void UpdateMissionUISubheadings();
    // Called by a card: hides the mission screen and goes where the mission is played.
    void OpenDestination(const MissionCardDestination& destination);

    void OnGameStarted();
    void OnGameEnded();
    void OnLevelCompleted(bool);
    void OnPauseToggled(bool paused);
    // The cards and subheadings on screen are written again in the new language.
    void OnNewLanguageLoaded();

    void UiEvents(engine::UiEventTable& events) override;

private:
    void FollowFrontEndsMissionPanel();
    void ShowMissionScreen();
    void HideMissionScreen();
    void OnMissionEventPreTrigger(Tallowby::Missions::MissionEventBase& evt);
    void OnMissionCompleted(const Tallowby::Missions::MissionBase& mission);
    void SendAnalytics(const std::string& name) const;
    engine::Task PeriodicTriggerProcess();
    void DestroyCards();
    MissionCard* CreateCard(const std::string& templatePath, engine::GameObject& parent,
                            Tallowby::Missions::MissionBase& mission, bool interactable);
    void SumRewards();
    void ShowRewardPanels(bool rewardsAvailable);
    void ClaimRewards();
    void ShowNewMissions();
    void FinishClaim();
    void SetClaimButtonShown(bool shown);
    static void SetActive(const engine::Handle<engine::GameObject>& object, bool active);

    RunTimeOwner<GameMissionView> gameView_;
    RunTimeOwner<Tallowby::Missions::MissionController> missionController_;
    engine::TaskId periodicTask_ = 0;
    bool claiming_ = false;
    engine::Event<>::Subscription startedSubscription_;
    engine::Event<>::Subscription endlessEndedSubscription_;
    engine::Event<>::Subscription levelFailedSubscription_;
    engine::Event<bool>::Subscription levelCompletedSubscription_;
    engine::Event<bool>::Subscription pauseSubscription_;
    engine::Event<>::Subscription languageSubscription_;
};
