#include "frontend/SceneController.h"

#include "economy/HorizontalItemButtonScroller.h"
#include "frontend/HintBox.h"
#include "frontend/RunRequest.h"
#include "world/LevelSet.h"
#include "frontend/TweenUtils.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputGate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ActivePowerupIndicator.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"

using namespace engine;
using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEvent_ReturnedToTitle;

void SceneController::DescribeFields(Fields& f)
{
    f("LEVELS_PER_PAGE", LEVELS_PER_PAGE);
    f("FADE_DURATION", FADE_DURATION);
    f("backgroundSky", backgroundSky);
    f("backgroundParticleSystem", backgroundParticleSystem);
    f("endlessGameOverScoreText", endlessGameOverScoreText);
    f("endlessGameOverKillsText", endlessGameOverKillsText);
    f("endlessGameOverCurrencyCollectedText", endlessGameOverCurrencyCollectedText);
    f("fadePanel", fadePanel);
    f("modeSelectUI", modeSelectUI);
    f("bottomButtonUI", bottomButtonUI);
    f("levelSelectUI", levelSelectUI);
    f("levelSetSelectUI", levelSetSelectUI);
    f("tryAgainUI", tryAgainUI);
    f("levelCompleteUI", levelCompleteUI);
    f("tutorialCompleteUI", tutorialCompleteUI);
    f("allLevelsCompleteUI", allLevelsCompleteUI);
    f("endlessGameOverUI", endlessGameOverUI);
    f("pauseButton", pauseButton);
    f("pausePanel", pausePanel);
    f("equipmentUI", equipmentUI);
    f("settingsUI", settingsUI);
    f("chestShopPanel", chestShopPanel);
    f("chestRewardPanel", chestRewardPanel);
    f("dailyRewardScreen", dailyRewardScreen);
    f("missionUI", missionUI);
    f("currencyContainer", currencyContainer);
    f("missionsTutorial", missionsTutorial);
    f("bonusCurrencyButton", bonusCurrencyButton);
    f("levelSelectGrid", levelSelectGrid);
    f("levelButtonTemplate", levelButtonTemplate);
    f("nextPageButton", nextPageButton);
    f("prevPageButton", prevPageButton);
    f("nextLevelButton", nextLevelButton);
    f("levelCompleteHomeButton", levelCompleteHomeButton);
    f("levelFailedHomeButton", levelFailedHomeButton);
    f("levelCompleteRetryButton", levelCompleteRetryButton);
    f("rewardContainer", rewardContainer);
    f("rewardAmountText", rewardAmountText);
    f("versionNumberText", versionNumberText);
    f("hintBox", hintBox);
    f("powerupIndicatorContainer", powerupIndicatorContainer);
    f("pauseScreenMissionsPanel", pauseScreenMissionsPanel);
    f("pauseScreenLanguagePanel", pauseScreenLanguagePanel);
    f("endlessButton", endlessButton);
    f("playAgainButton", playAgainButton);
}

void SceneController::UiEvents(UiEventTable& events)
{
    events("Save", [this] { Save(); });
    events("StoryModeButton", [this] { StoryModeButton(); });
    events("EndlessModeButton", [this] { EndlessModeButton(); });
    events("ShowMainMenuUI", [this] { ShowMainMenuUI(); });
    events("OnBonusCurrencyButtonClicked", [this] { OnBonusCurrencyButtonClicked(); });
    events("OnPauseButtonClicked", [this] { OnPauseButtonClicked(); });
    events("ReturnToTitle", [this] { ReturnToTitle(); });
    events("MissionButtonClicked", [this] { MissionButtonClicked(); });
    events("ShowMissionUI", [this] { ShowMissionUI(); });
    events("HideMissionUI", [this] { HideMissionUI(); });
    events("ToggleMissionsTutorial", [this](const std::string& show) { ToggleMissionsTutorial(show == "true"); });
    events("DismissMissionsTutorial", [this] { DismissMissionsTutorial(); });
    events("ShowSettingsUIButtonClicked", [this] { ShowSettingsUIButtonClicked(); });
    events("HideSettingsUIButtonClicked", [this] { HideSettingsUIButtonClicked(); });
    events("ShowChestShopButtonClicked", [this] { ShowChestShopButtonClicked(); });
    events("HideChestShopButtonClicked", [this] { HideChestShopButtonClicked(); });
    events("ShowEquipmentUIButtonClicked", [this] { ShowEquipmentUIButtonClicked(); });
    events("HideEquipmentUIButtonClicked", [this] { HideEquipmentUIButtonClicked(); });
    events("ShowChestRewardPanel", [this] { ShowChestRewardPanel(); });
    events("HideChestRewardPanel", [this] { HideChestRewardPanel(); });
    events("ShowDailyRewardsScreen", [this] { ShowDailyRewardsScreen(); });
    events("HideDailyRewardsScreen", [this] { HideDailyRewardsScreen(); });
}

// ---- lifecycle ---------------------------------------------------------------------------------

void SceneController::Awake()
{
    if (!ClaimInstance()) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
    gameController = engine().world().FindObjectOfType<GameController>(true);
    gameUI = engine().world().FindObjectOfType<GameUI>(true);
    if (GameUI* ui = gameUI.get())
        ui->SetGameController(gameController.get());
    // The version line sits on the settings panel, a template of its own.
    if (!versionNumberText && settingsUI)
        if (Transform* version = settingsUI->transform().Find("Card/Version"))
            versionNumberText = version->gameObject().GetComponent<Text>();
    BuildUiElementList();
}

void SceneController::OnEnable()
{
    if (!IsInstance())
        return;
    if (GameController* gc = gameController.get()) {
        spawnedSubscription_ = gc->PlayerSpawned.Subscribe([this](PlayerController& p) { OnPlayerSpawned(p); });
        startedSubscription_ = gc->GameStarted.Subscribe([this] { OnGameStarted(); });
        endlessCompletedSubscription_ = gc->EndlessRunCompleted.Subscribe([this] { OnEndlessRunComplete(); });
        levelCompletedSubscription_ = gc->LevelCompleted.Subscribe([this](bool done) { LevelComplete(done); });
        levelFailedSubscription_ = gc->LevelFailed.Subscribe([this] { LevelFailed(); });
    }
    sceneLoadedSubscription_ =
        engine().scenes().sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode m) { OnSceneLoaded(s, m); });
}

void SceneController::OnDisable()
{
    spawnedSubscription_.Reset();
    startedSubscription_.Reset();
    endlessCompletedSubscription_.Reset();
    levelCompletedSubscription_.Reset();
    levelFailedSubscription_.Reset();
    sceneLoadedSubscription_.Reset();
    if (loadedHandler_)
        DataManager::instance().saveState.RemoveLoadedHandler(loadedHandler_);
    loadedHandler_ = 0;
}

void SceneController::Start()
{
    loadedHandler_ = DataManager::instance().saveState.AddLoadedHandler([this](SaveState&) { OnSaveStateLoaded(); });
    // A missions-only item tapped in the gear screen sends the player to the missions.
    missionsRequestedSubscription_ =
        HorizontalItemButtonScroller::OnMissionsScreenRequested.Subscribe([this] { MissionButtonClicked(); });
    MissionController::DispatchMissionEvent(MissionEvent_ReturnedToTitle());
    if (Image* fade = fadePanel.get()) {
        fade->color = {0, 0, 0, 1};
        fade->gameObject().SetActive(true);
    }
    if (Text* version = versionNumberText.get())
        version->text = "v" + Services::Current().GetDevice().ApplicationVersion();
    UpdateBackground();
}

void SceneController::BuildUiElementList()
{
    uiState_.SetElements({modeSelectUI, bottomButtonUI, gameUI ? Handle<GameObject>(gameUI->gameObject()) : Handle<GameObject>{},
                          levelSelectUI, levelSetSelectUI, tryAgainUI, levelCompleteUI, allLevelsCompleteUI,
                          endlessGameOverUI, tutorialCompleteUI, pauseButton, pausePanel, equipmentUI, currencyContainer,
                          settingsUI, chestShopPanel, missionUI});
}

void SceneController::Update()
{
    if (SaveState& record = DataManager::instance().saveState; record.Data())
        record.AddToTimePlayed(engine().time().unscaledDeltaTime());
    ReportScreen();
}

void SceneController::OnDestroy() { ReleaseInstance(); }

void SceneController::OnSceneLoaded(Scene& scene, LoadSceneMode)
{
    // The home scene is loaded once per start; every later load (levels, the title) is not home.
    if (scene.name() != HOME_SCENE || shownHome_)
        return;
    shownHome_ = true;
    ShowHomeScreen();
}

void SceneController::ShowHomeScreen()
{
    // The command line's run goes through the same operations as a player's taps.
    const RunRequest* request = engine().Find<RunRequest>();
    if (request && request->endlessAtOnce) {
        EndlessModeButton();
        FadeOut();
        return;
    }
    if (request && request->levelSet) {
        OnLevelButtonClicked(*request->levelSet, request->levelNumber);
        return;
    }
    ShowMainMenuUI();
    FadeOut();
    ShowDailyRewardsPromptOnce();
}

void SceneController::ShowDailyRewardsPromptOnce()
{
    SaveState& record = DataManager::instance().saveState;
    if (promptedDailyRewards_ || !record.Data())
        return;
    promptedDailyRewards_ = true;
    if (record.HasPlayed() && record.HasCompletedTutorial() && record.MissionSaveData().HasSeenMissionTutorial &&
        !record.HasClaimedDailyRewardToday())
        ShowDailyRewardsScreen();
}

void SceneController::OnSaveStateLoaded()
{
}

// ---- input and panels' visibility --------------------------------------------------------------

bool SceneController::IsInputAllowed() const
{
    return InputGate::Current().IsAllowed();
}

void SceneController::ToggleInput(bool allowInput)
{
    InputGate::Current().Toggle(allowInput);
}

void SceneController::SetShown(const Handle<GameObject>& panel, bool shown)
{
    if (GameObject* o = panel.get())
        o->SetActive(shown);
}

bool SceneController::Shown(const Handle<GameObject>& panel)
{
    const GameObject* o = panel.get();
    return o && o->activeSelf();
}

void SceneController::Save()
{
    SaveController::SaveLocal();
}

void SceneController::CaptureUIState()
{
    uiState_.Capture();
}

void SceneController::RevertUIState()
{
    uiState_.Revert();
}

// ---- fades -------------------------------------------------------------------------------------

void SceneController::FadeIn(std::function<void()> whenOpaque)
{
    Image* fade = fadePanel.get();
    if (!fade) {
        if (whenOpaque)
            whenOpaque();
        return;
    }
    fade->gameObject().SetActive(true);
    Tweens::Kill(*fade);
    fading_ = true;
    TweenUtils::FadeImageIn(*fade, FADE_DURATION, [this, whenOpaque = std::move(whenOpaque)] {
        fading_ = false;
        if (whenOpaque)
            whenOpaque();
    });
}

void SceneController::FadeOut()
{
    Image* fade = fadePanel.get();
    if (!fade)
        return;
    Tweens::Kill(*fade);
    Handle<Image> panel(*fade);
    TweenUtils::FadeImageOut(*fade, FADE_DURATION, [panel] {
        if (Image* image = panel.get())
            image->gameObject().SetActive(false);
    });
}

// ---- modes -------------------------------------------------------------------------------------

void SceneController::StoryModeButton()
{
    Log::Info("[SceneController] StoryModeButton()");
    UpdateBackground();
    SetShown(levelSetSelectUI, true);
    for (const auto* panel : {&levelSelectUI, &tryAgainUI, &levelCompleteUI, &modeSelectUI, &currencyContainer})
        SetShown(*panel, false);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(false);
}

void SceneController::EndlessModeButton()
{
    Log::Info("[SceneController] EndlessModeButton()");
    // The missions card of the home screen goes too: nothing of the menus stays over a run.
    for (const auto* panel : {&modeSelectUI, &endlessGameOverUI, &bottomButtonUI, &pausePanel, &currencyContainer,
                              &missionsTutorial})
        SetShown(*panel, false);
    SetShown(pauseButton, true);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(true);
    if (GameController* gc = gameController.get())
        gc->Play(GameMode::ENDLESS);
}

void SceneController::OnLevelButtonClicked(const LevelSet& levelSet, int levelNum)
{
    const LevelSet* set = &levelSet;
    FadeIn([this, set, levelNum] { StartCoroutine(LoadLevelTask(*set, levelNum)); });
}

Task SceneController::LoadLevelTask(const LevelSet& levelSet, int levelNum)
{
    Log::Info("[SceneController] LoadLevel()");
    GameController* gc = gameController.get();
    if (!gc)
        co_return;
    gc->KillPlayer();
    co_await gc->LoadLevel(levelSet, levelNum);
    for (const auto* panel : {&modeSelectUI, &levelSelectUI, &levelSetSelectUI, &bottomButtonUI, &tryAgainUI,
                              &levelCompleteUI, &pausePanel, &currencyContainer, &missionsTutorial})
        SetShown(*panel, false);
    SetShown(pauseButton, true);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(true);
    UpdateBackground();
    FadeOut();
}

void SceneController::TryAgainButton()
{
    GameController* gc = gameController.get();
    if (gc && gc->currentLevelSet)
        OnLevelButtonClicked(*gc->currentLevelSet, gc->currentLevel);
}

// ---- run events and results --------------------------------------------------------------------

void SceneController::LevelComplete(bool didActuallyComplete)
{
    Log::Info("[SceneController] LevelComplete(" + std::string(didActuallyComplete ? "True" : "False") + ")");
    SharedGameOver();
    SetShown(pauseButton, false);
    SetShown(pausePanel, false);
    SetShown(levelCompleteUI, true);
}

void SceneController::LevelFailed()
{
    Log::Info("[SceneController] LevelFailed()");
    SharedGameOver();
    SetShown(pauseButton, false);
    SetShown(pausePanel, false);
    // Until the failure screen is built, every failed level starts again at once, as the forced
    // tutorial's do.
    TryAgainButton();
}

void SceneController::OnGameStarted()
{
    if (GameUI* ui = gameUI.get())
        ui->ShowCurrencyContainer(true);
}

void SceneController::OnPlayerSpawned(PlayerController& player)
{
    GameObject* container = powerupIndicatorContainer.get();
    if (!container)
        return;
    for (auto* indicator : container->GetComponentsInChildren<ActivePowerupIndicator>(true))
        indicator->SetPowerupManager(player.Powerups());
}

void SceneController::SharedGameOver()
{
    if (GameUI* ui = gameUI.get())
        ui->ShowCurrencyContainer(false);
}

void SceneController::OnEndlessRunComplete()
{
    SharedGameOver();
    // The player is gone by now (the death's beat has passed): the run controller kept its counts.
    const GameController::RunResult run = gameController ? gameController->LastRun() : GameController::RunResult{};
    const int collected = run.coins;
    lastCollected_ = collected;
    if (Text* t = endlessGameOverScoreText.get())
        t->text = std::to_string(run.score);
    if (Text* t = endlessGameOverKillsText.get())
        t->text = std::to_string(run.kills);
    if (Text* t = endlessGameOverCurrencyCollectedText.get())
        t->text = std::to_string(collected);
    SetShown(endlessGameOverUI, true);
    SetShown(currencyContainer, true);
    SetShown(pauseButton, false);
    SetShown(pausePanel, false);
    if (HintBox* hint = hintBox.get())
        hint->ShowNextHint();
    const bool adReady = AdManager::IsRewardedAdReady();
    SetShown(bonusCurrencyButton, adReady && collected >= 2);
    SaveState& record = DataManager::instance().saveState;
    record.SetCurrencyBalance(SaturatingAdd(record.CurrencyBalance(), collected));
    SaveController::SaveLocal();
}

void SceneController::ShowRewardedAd(std::function<void()> onWatched)
{
    Handle<SceneController> self(*this);
    AdManager::ShowRewardedAd([self, onWatched = std::move(onWatched)] {
        if (self.get() && onWatched)
            onWatched();
    });
}

void SceneController::OnBonusCurrencyButtonClicked()
{
    ShowRewardedAd([this] {
        // The player of the run is gone with its death; the screen keeps what it collected.
        const int bonus = lastCollected_;
        AnalyticsData data;
        data["coins"] = bonus;
        Services::Current().Events().CustomEvent("endless-bonus-ad-completed", data);
        SaveState& record = DataManager::instance().saveState;
        record.SetCurrencyBalance(SaturatingAdd(record.CurrencyBalance(), bonus));
        if (Text* t = endlessGameOverCurrencyCollectedText.get())
            t->text = std::to_string(bonus + lastCollected_);
        SetShown(bonusCurrencyButton, false);
        SaveController::SaveLocal();
    });
}

void SceneController::OnPauseButtonClicked()
{
    Log::Info("[SceneController] OnPauseButtonClicked()");
    GameController* gc = gameController.get();
    if (!gc)
        return;
    gc->OnPauseButtonClicked();
    if (gc->isPaused) {
        AudioListener::SetVolume(0.0f);
        SetShown(pauseButton, false);
        SetShown(pausePanel, true);
    } else {
        AudioListener::SetVolume(DataManager::instance().saveState.IsMuted() ? 0.0f : 1.0f);
        SetShown(pauseButton, true);
        SetShown(pausePanel, false);
    }
    const bool tutorial = false;
    SetShown(pauseScreenLanguagePanel, tutorial);
    SetShown(pauseScreenMissionsPanel, !tutorial);
}

void SceneController::ReturnToTitle()
{
    Log::Info("[SceneController] ReturnToTitle()");
    if (returning_)
        return;
    MissionController::DispatchMissionEvent(MissionEvent_ReturnedToTitle());
    StartCoroutine(ReturnToTitleTask());
}

Task SceneController::ReturnToTitleTask()
{
    returning_ = true;
    ToggleInput(false);
    if (AudioManager* audio = AudioManager::instance())
        audio->StopGameMusic();
    // A return from the pause screen: the next run starts with time running and sound on.
    if (GameController* gc = gameController.get(); gc && gc->isPaused)
        OnPauseButtonClicked();
    bool opaque = false;
    FadeIn([&opaque] { opaque = true; });
    auto faded = WaitUntil([&opaque] { return opaque; });
    co_await faded;
    const auto load = engine().scenes().LoadSceneAsync(TITLE_SCENE);
    const AsyncOperation* operation = load.get();
    auto loaded = WaitUntil([operation] { return operation->isDone; });
    co_await loaded;
    if (!load->error.empty())
        Log::Error("[SceneController] the title scene did not load: " + load->error);
    if (GameController* gc = gameController.get())
        gc->CurrentGameMode = GameMode::ENDLESS;
    UpdateBackground();
    ResetScene();
    ShowMainMenuUI();
    SetShown(pauseButton, false);
    SetShown(pausePanel, false);
    returning_ = false;
    ToggleInput(true);
    FadeOut();
}

void SceneController::ResetScene()
{
    if (GameController* gc = gameController.get()) {
        gc->initial = true;
        gc->Reset();
    }
}

// ---- panels ------------------------------------------------------------------------------------

void SceneController::ShowMainMenuUI()
{
    for (const auto* panel : {&modeSelectUI, &bottomButtonUI, &currencyContainer})
        SetShown(*panel, true);
    for (const auto* panel : {&levelSelectUI, &levelSetSelectUI, &tryAgainUI, &levelCompleteUI, &allLevelsCompleteUI,
                              &tutorialCompleteUI, &endlessGameOverUI})
        SetShown(*panel, false);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(false);
    if (SaveState& record = DataManager::instance().saveState; record.Data() && !record.MissionSaveData().HasSeenMissionTutorial)
        SetShown(missionsTutorial, true);
}

void SceneController::UpdateBackground()
{
    // The level sets' ambiences colour the sky; the endless sky is drawn as it is.
}

void SceneController::MissionButtonClicked()
{
    ShowMissionUI();
}

void SceneController::OpenOverlay(const Handle<GameObject>& overlay, std::initializer_list<const Handle<GameObject>*> covered)
{
    CaptureUIState();
    SetShown(overlay, true);
    for (const auto* panel : covered)
        SetShown(*panel, false);
}

void SceneController::ShowMissionUI()
{
    OpenOverlay(missionUI, {&modeSelectUI, &bottomButtonUI, &equipmentUI});
}

void SceneController::HideMissionUI()
{
    RevertUIState();
}

void SceneController::ToggleMissionsTutorial(bool show)
{
    SetShown(missionsTutorial, show);
}

void SceneController::DismissMissionsTutorial()
{
    if (SaveState& record = DataManager::instance().saveState; record.Data()) {
        record.MissionSaveData().HasSeenMissionTutorial = true;
        SaveController::SaveLocal();
    }
    ToggleMissionsTutorial(false);
}

void SceneController::ShowSettingsUIButtonClicked()
{
    OpenOverlay(settingsUI, {&modeSelectUI, &bottomButtonUI});
}

void SceneController::HideSettingsUIButtonClicked()
{
    RevertUIState();
}

void SceneController::ShowChestShopButtonClicked()
{
    OpenOverlay(chestShopPanel, {&equipmentUI, &bottomButtonUI, &modeSelectUI});
}

void SceneController::HideChestShopButtonClicked()
{
    RevertUIState();
}

void SceneController::ShowEquipmentUIButtonClicked()
{
    SetShown(equipmentUI, true);
    SetShown(modeSelectUI, false);
    SetShown(bottomButtonUI, false);
    if (GameController* gc = gameController.get())
        if (PlayerController* player = gc->Player())
            player->StandUp();
}

void SceneController::HideEquipmentUIButtonClicked()
{
    SetShown(modeSelectUI, true);
    SetShown(bottomButtonUI, true);
    SetShown(equipmentUI, false);
}

void SceneController::ShowChestRewardPanel()
{
    SetShown(chestRewardPanel, true);
}

void SceneController::HideChestRewardPanel()
{
    SetShown(chestRewardPanel, false);
}

void SceneController::ShowDailyRewardsScreen()
{
    OpenOverlay(dailyRewardScreen, {&modeSelectUI, &bottomButtonUI});
}

void SceneController::HideDailyRewardsScreen()
{
    RevertUIState();
    SetShown(dailyRewardScreen, false);
}

// ---- state -------------------------------------------------------------------------------------

FrontEndScreen SceneController::screen() const
{
    if (returning_)
        return FrontEndScreen::Returning;
    if (Shown(settingsUI) || Shown(chestShopPanel) || Shown(missionUI) || Shown(equipmentUI) || Shown(dailyRewardScreen))
        return FrontEndScreen::Overlay;
    if (Shown(endlessGameOverUI))
        return FrontEndScreen::EndlessGameOver;
    if (Shown(levelCompleteUI))
        return FrontEndScreen::LevelComplete;
    if (Shown(tryAgainUI))
        return FrontEndScreen::LevelFailed;
    if (Shown(pausePanel))
        return FrontEndScreen::Paused;
    if (fading_)
        return FrontEndScreen::FadingToLevel;
    if (Shown(levelSelectUI))
        return FrontEndScreen::LevelPage;
    if (Shown(levelSetSelectUI))
        return FrontEndScreen::LevelSetChoice;
    if (Shown(modeSelectUI))
        return FrontEndScreen::Home;
    const GameController* gc = gameController.get();
    return gc && (gc->Playing || gc->InDeathBeat()) ? FrontEndScreen::InRun : FrontEndScreen::LoadingLevel;
}

GameObject* SceneController::VisibleEndlessButton() const
{
    if (!IsInputAllowed())
        return nullptr;
    for (const auto* button : {&playAgainButton, &endlessButton})
        if (GameObject* o = button->get(); o && o->activeInHierarchy())
            return o;
    return nullptr;
}

void SceneController::ReportScreen()
{
    const FrontEndScreen now = screen();
    if (reported_ == now)
        return;
    reported_ = now;
    engine().summary()["screen"] = std::string(FrontEndScreenName(now));
}
