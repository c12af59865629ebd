#pragma once

#include "frontend/FrontEndScreen.h"
#include "frontend/UiStateStack.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Singleton.h"
#include "platform/Task.h"
#include "platform/ui/UiEventReceiver.h"
#include "save/DateTime.h"
#include "shared/ChestType.h"
#include "shared/LevelSetIdentifier.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Scene;
class SpriteRenderer;
class Text;
enum class LoadSceneMode;
} // namespace engine
class GameController;
class GameUI;
class HintBox;
class LevelSet;
class PlayerController;

// The front end: the home menu and its bottom row, the mode choice, the transitions into and out
// of runs behind a full-screen fade, the result screens with their rewards, the pause screen and
// the overlay panels. It lives on the home scene's front-end canvas, survives every scene load,
// and is reached by the rest of the game through instance(). It only asks the run controller to
// play, reset or pause; the run's own rules stay there.
class SceneController : public engine::ComponentOf<SceneController>,
                        public engine::UiEventReceiver,
                        public engine::Singleton<SceneController> {
public:
    static constexpr int TUTORIAL_LEVEL_COUNT = 4;
    static constexpr const char* HOME_SCENE = "ZezirIdizadAdozOvav";
    static constexpr const char* TITLE_SCENE = "Endless";

    // ---- authored ------------------------------------------------------------------------------
    int LEVELS_PER_PAGE = 15;
    float FADE_DURATION = 0.2f;

    engine::Handle<engine::SpriteRenderer> backgroundSky;
    engine::Handle<engine::ParticleSystem> backgroundParticleSystem;
    engine::Handle<engine::Text> endlessGameOverScoreText;
    engine::Handle<engine::Text> endlessGameOverKillsText;
    engine::Handle<engine::Text> endlessGameOverCurrencyCollectedText;
    engine::Handle<engine::Image> fadePanel;
    engine::Handle<engine::GameObject> modeSelectUI;
    engine::Handle<engine::GameObject> bottomButtonUI;
    engine::Handle<engine::GameObject> levelSelectUI;
    engine::Handle<engine::GameObject> levelSetSelectUI;
    engine::Handle<engine::GameObject> tryAgainUI;
    engine::Handle<engine::GameObject> levelCompleteUI;
    engine::Handle<engine::GameObject> tutorialCompleteUI;
    engine::Handle<engine::GameObject> allLevelsCompleteUI;
    engine::Handle<engine::GameObject> endlessGameOverUI;
    engine::Handle<engine::GameObject> pauseButton;
    engine::Handle<engine::GameObject> pausePanel;
    engine::Handle<engine::GameObject> equipmentUI;
    engine::Handle<engine::GameObject> settingsUI;
    engine::Handle<engine::GameObject> chestShopPanel;
    engine::Handle<engine::GameObject> chestRewardPanel;
    engine::Handle<engine::GameObject> dailyRewardScreen;
    engine::Handle<engine::GameObject> missionUI;
    engine::Handle<engine::GameObject> currencyContainer;
    engine::Handle<engine::GameObject> missionsTutorial;
    engine::Handle<engine::GameObject> bonusCurrencyButton;
    engine::Handle<engine::RectTransform> levelSelectGrid;
    std::string levelButtonTemplate = "UI/LevelButton";
    engine::Handle<engine::GameObject> nextPageButton;
    engine::Handle<engine::GameObject> prevPageButton;
    engine::Handle<engine::GameObject> nextLevelButton;
    engine::Handle<engine::GameObject> levelCompleteHomeButton;
    engine::Handle<engine::GameObject> levelFailedHomeButton;
    engine::Handle<engine::GameObject> levelCompleteRetryButton;
    engine::Handle<engine::GameObject> rewardContainer;
    engine::Handle<engine::Text> rewardAmountText;
    engine::Handle<engine::Text> versionNumberText;
    engine::Handle<HintBox> hintBox;
    engine::Handle<engine::GameObject> powerupIndicatorContainer;
    engine::Handle<engine::GameObject> pauseScreenMissionsPanel;
    engine::Handle<engine::GameObject> pauseScreenLanguagePanel;
    // The buttons that start a run again: the home menu's endless button, the endless game-over
    // screen's play again and the failed level's try again.
    engine::Handle<engine::GameObject> endlessButton;
    engine::Handle<engine::GameObject> playAgainButton;
    engine::Handle<engine::GameObject> tryAgainButton;
    void DescribeFields(engine::Fields& f) override;

    // ---- found at creation ---------------------------------------------------------------------
    engine::Handle<GameController> gameController;
    engine::Handle<GameUI> gameUI;

    // ---- lifecycle -----------------------------------------------------------------------------
    // The first copy registers and survives scene loads; any later one removes itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Counts the time played, in real time, in menus, runs and pauses alike.
    void Update() override;
    void OnDestroy() override;
    void UiEvents(engine::UiEventTable& events) override;

    // ---- input ---------------------------------------------------------------------------------
    // The front end's names for the game's one input blocker (the engine's InputGate, over every
    // canvas of the game), which ads, cloud sync and dialogs close around their work.
    bool IsInputAllowed() const;
    void ToggleInput(bool allowInput);

    void Save();
    void CaptureUIState();
    void RevertUIState();
    const UiStateStack& uiState() const { return uiState_; }

    // ---- modes ---------------------------------------------------------------------------------
    void StoryModeButton();
    void EndlessModeButton();

    // ---- level sets and level pages ------------------------------------------------------------
    void LevelSelectButton(const LevelSet& levelSet);
    void UpdateLevelSelect();
    void OnNextPageButtonClicked();
    void OnPrevPageButtonClicked();
    void ShowLevelSelectPageContainingLevel(LevelSetIdentifier levelSet, int levelNumber);
    int MinLevelNumToShowForSet(LevelSetIdentifier levelSet);
    bool ShouldShowRewardForLevel(const LevelSet& levelSet, int levelNum);
    // Fades to black and loads the level; a second click while one is under way does nothing.
    void OnLevelButtonClicked(const LevelSet& levelSet, int levelNum);
    void LaunchTutorial(const LevelSet& tutorialSet, int levelNum);

    // ---- run events and results ----------------------------------------------------------------
    void LevelComplete(bool didActuallyComplete);
    void LevelFailed();
    void TryAgainButton();
    void LoadNextLevel();
    void SkipLevelButton();
    void OnSkipLevelComplete();
    bool IsPlayingForcedTutorial() const;
    bool ShouldShowRetryButtonOnLevelCompleteUI() const;
    void SaveLevelProgress(bool didActuallyComplete);
    void OnGameStarted();
    void OnPlayerSpawned(PlayerController& player);
    void OnEndlessRunComplete();
    void SharedGameOver();
    void OnBonusCurrencyButtonClicked();
    void OnPauseButtonClicked();
    void ReturnToTitle();
    void ResetScene();

    // ---- panels --------------------------------------------------------------------------------
    void ShowMainMenuUI();
    void UpdateBackground();
    void MissionButtonClicked();
    void ShowMissionUI();
    void HideMissionUI();
    void ToggleMissionsTutorial(bool show);
    // The card's own "OK": seen, so it stays away from now on.
    void DismissMissionsTutorial();
    void ShowSettingsUIButtonClicked();
    void HideSettingsUIButtonClicked();
    void ShowChestShopButtonClicked();
    void HideChestShopButtonClicked();
    void ShowEquipmentUIButtonClicked();
    void HideEquipmentUIButtonClicked();
    void ShowChestRewardPanel();
    void HideChestRewardPanel();
    void ShowDailyRewardsScreen();
    void HideDailyRewardsScreen();
    // The menu's daily login check has settled the record's login day: its reward may be offered.
    void OnDailyLoginChecked();

    // ---- for tests, the bot and the exit summary -----------------------------------------------
    // The state the panels on screen show.
    FrontEndScreen screen() const;
    // The button a player taps now to play on, if one is on screen: endless from home or the
    // game-over screen, or the failed level again.
    engine::GameObject* VisiblePlayButton() const;

private:
    static void SetShown(const engine::Handle<engine::GameObject>& panel, bool shown);
    static bool Shown(const engine::Handle<engine::GameObject>& panel);
    // Captures the screen, then shows the overlay over it and hides what it covers.
    void OpenOverlay(const engine::Handle<engine::GameObject>& overlay,
                     std::initializer_list<const engine::Handle<engine::GameObject>*> covered);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void ShowHomeScreen();
    void FadeIn(std::function<void()> whenOpaque);
    void FadeOut();
    engine::Task ReturnToTitleTask();
    engine::Task LoadLevelTask(const LevelSet* levelSet, int levelNum);
    // The set of the level played or last chosen (Classic until then).
    const LevelSet* CurrentLevelSet() const;
    // Every level button unlocked, for building and testing levels (--dev).
    bool IsDevelopmentBuild() const;
    void OnSaveStateLoaded();
    struct LevelButtonLook {
        int number = 1;
        std::optional<int> coins;       // the reward still to be had
        std::optional<ChestType> chest; // shown instead of the coins
        bool locked = false;
        bool complete = false;
    };
    void DressLevelButton(engine::GameObject& button, const LevelButtonLook& look, const LevelSet& set);
    void OfferDailyRewardsWhenDue();
    void ShowRewardedAd(std::function<void()> onWatched);
    void ReportScreen();
    void BuildUiElementList();

    UiStateStack uiState_;
    engine::Event<PlayerController&>::Subscription spawnedSubscription_;
    engine::Event<>::Subscription startedSubscription_, levelFailedSubscription_, endlessCompletedSubscription_;
    engine::Event<bool>::Subscription levelCompletedSubscription_;
    engine::Event<engine::Scene&, engine::LoadSceneMode>::Subscription sceneLoadedSubscription_;
    engine::Event<>::Subscription missionsRequestedSubscription_;
    std::uint64_t loadedHandler_ = 0;
    bool returning_ = false;
    bool fading_ = false;
    bool loadingLevel_ = false;
    bool shownHome_ = false; // the home scene is loaded once per start; later loads are levels and the title
    // The daily prompt: whether a check has settled the day since the prompt last looked, and the
    // login day whose prompt has been decided.
    bool dailyLoginChecked_ = false;
    std::optional<DateTime> dailyRewardsOfferedFor_;
    int lastCollected_ = 0; // the coins of the endless run on the game-over screen
    std::optional<FrontEndScreen> reported_;
    std::map<LevelSetIdentifier, int> minLevelNumToShowForSet;
    std::vector<engine::Event<>::Subscription> levelButtonClicks_;
};
