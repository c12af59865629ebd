/*
 * Drives the menus, level pages and result screens by switching panels, and starts runs and loads
 * through the game controller. Button calls arrive by name through UiEvents, run events through
 * the subscriptions taken in OnEnable. Loading a level or returning to the title is a coroutine
 * that works behind a black screen with input off, guarded by loadingLevel_ or returning_ against
 * a second start. The controller lives on through scene loads, so it resolves its handles where it
 * uses them. The current screen is not stored: screen() derives it from the visible panels and the
 * flags.
 */
#include "frontend/SceneController.h"

#include "economy/ChestRewardPanel.h"
#include "economy/HorizontalItemButtonScroller.h"
#include "frontend/HintBox.h"
#include "frontend/LevelSelectButton.h"
#include "frontend/RunRequest.h"
#include "frontend/TweenUtils.h"
#include "missions/QuorMissionController.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputGate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ActivePowerupIndicator.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/LevelAmbience.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "save/SaturatingMath.h"
#include "save/SaveController.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "world/LevelSet.h"

using namespace engine;
using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEvent_ReturnedToTitle;

void SceneController::DescribeFields(Fields& f)
{
    // The panels the screens are made of and the fade: a scene without one of them
    // is not a front end. The rest are parts some screens may do without.
    f("LEVELS_PER_PAGE", LEVELS_PER_PAGE);
    f("FADE_DURATION", FADE_DURATION);
    f("backgroundSky", backgroundSky);
    f("backgroundParticleSystem", backgroundParticleSystem);
    f("endlessGameOverScoreText", endlessGameOverScoreText);
    f("endlessGameOverKillsText", endlessGameOverKillsText);
    f("endlessGameOverCurrencyCollectedText", endlessGameOverCurrencyCollectedText);
    f.Required("fadePanel", fadePanel);
    f.Required("modeSelectUI", modeSelectUI);
    f.Required("bottomButtonUI", bottomButtonUI);
    f.Required("levelSelectUI", levelSelectUI);
    f.Required("levelSetSelectUI", levelSetSelectUI);
    f.Required("tryAgainUI", tryAgainUI);
    f.Required("levelCompleteUI", levelCompleteUI);
    f.Required("tutorialCompleteUI", tutorialCompleteUI);
    f.Required("allLevelsCompleteUI", allLevelsCompleteUI);
    f.Required("endlessGameOverUI", endlessGameOverUI);
    f.Required("pauseButton", pauseButton);
    f.Required("pausePanel", pausePanel);
    f.Required("equipmentUI", equipmentUI);
    f.Required("settingsUI", settingsUI);
    f.Required("chestShopPanel", chestShopPanel);
    f.Required("chestRewardPanel", chestRewardPanel);
    f.Required("dailyRewardScreen", dailyRewardScreen);
    f.Required("missionUI", missionUI);
    f.Required("currencyContainer", currencyContainer);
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
    f("tryAgainButton", tryAgainButton);
}

// The strings are the names by which calls from the UI are matched, so they have to stay as they
// are even when a method here is renamed.
void SceneController::UiEvents(UiEventTable& events)
{
    events("Save", [this] { Save(); });
    events("StoryModeButton", [this] { StoryModeButton(); });
    events("EndlessModeButton", [this] { EndlessModeButton(); });
    events("ShowMainMenuUI", [this] { ShowMainMenuUI(); });
    events("OnNextPageButtonClicked", [this] { OnNextPageButtonClicked(); });
    events("OnPrevPageButtonClicked", [this] { OnPrevPageButtonClicked(); });
    events("TryAgainButton", [this] { TryAgainButton(); });
    events("LoadNextLevel", [this] { LoadNextLevel(); });
    events("SkipLevelButton", [this] { SkipLevelButton(); });
    events("OnBonusCurrencyButtonClicked", [this] { OnBonusCurrencyButtonClicked(); });
    events("OnPauseButtonClicked", [this] { OnPauseButtonClicked(); });
    events("ReturnToTitle", [this] { ReturnToTitle(); });
    events("MissionButtonClicked", [this] { MissionButtonClicked(); });
    events("ShowMissionUI", [this] { ShowMissionUI(); });
    events("HideMissionUI", [this] { HideMissionUI(); });
    // The argument comes as text: the exact string "true" shows the card and any other text hides
    // it.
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
    // A second controller destroys its own object and sets nothing up; the IsInstance check in
    // OnEnable keeps it from subscribing to the run events as well.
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
    // Built last, because the list takes in the object of the gameUI found above.
    BuildUiElementList();
}

void SceneController::OnEnable()
{
    if (!IsInstance())
        return;
    // These subscriptions last while the component is enabled. OnDisable resets them, so enabling
    // it again does not leave a handler registered twice.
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
    // Zero stands for no registered handler, so a controller that is disabled before Start, or
    // disabled twice, removes nothing.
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
    // The missions get the same event at start-up as on a later return to the title.
    MissionController::DispatchMissionEvent(MissionEvent_ReturnedToTitle());
    // The screen starts fully black. Lifting it is the job of ShowHomeScreen or of the level load
    // that it begins.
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
    // These panels are captured and reverted as a group when an overlay opens and closes. A panel
    // outside the list, such as the daily rewards screen or the missions card, has to be switched
    // by hand. A missing game UI goes in as an empty handle.
    uiState_.SetElements({modeSelectUI, bottomButtonUI,
                          gameUI ? Handle<GameObject>(gameUI->gameObject()) : Handle<GameObject>{}, levelSelectUI,
                          levelSetSelectUI, tryAgainUI, levelCompleteUI, allLevelsCompleteUI, endlessGameOverUI,
                          tutorialCompleteUI, pauseButton, pausePanel, equipmentUI, currencyContainer, settingsUI,
                          chestShopPanel, missionUI});
}

void SceneController::Update()
{
    // Unscaled time keeps counting while the game is paused; before a record is loaded nothing is
    // counted.
    if (SaveState& record = DataManager::instance().saveState; record.Data())
        record.AddToTimePlayed(engine().time().unscaledDeltaTime());
    // Comes before the report, so that a rewards screen opened in this frame is reported in the
    // same frame.
    OfferDailyRewardsWhenDue();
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

// Chooses the first screen by precedence: an endless run asked for at start-up, then a requested
// level, then the first unfinished tutorial level for a player who has not completed the tutorial,
// and otherwise the main menu.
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
        // The menu and the level page are put up first, so that a load that fails has a page to
        // fall back to. The fade-out is left to LoadLevelTask.
        ShowMainMenuUI();
        LevelSelectButton(*request->levelSet);
        OnLevelButtonClicked(*request->levelSet, request->levelNumber);
        return;
    }
    SaveState& record = DataManager::instance().saveState;
    if (record.Data() && !record.HasCompletedTutorial())
        if (const LevelSet* tutorial = LevelSet::GetLevelSet(LevelSetIdentifier::Classic))
            for (int i = 0; i < TUTORIAL_LEVEL_COUNT; ++i)
                if (!record.IsLevelComplete(LevelSetIdentifier::Classic, i)) {
                    // Completion is stored by index from 0 while levels are numbered from 1: with
                    // level 1 done and level 2 not, i = 1 launches level 2.
                    LaunchTutorial(*tutorial, i + 1);
                    return;
                }
    ShowMainMenuUI();
    FadeOut();
}

void SceneController::OnDailyLoginChecked() { dailyLoginChecked_ = true; }

// Each login day's reward is offered once, on the home menu, after that day's check has settled
// the record and once the player is past the tutorial and the missions card: a new player's day 1
// waits for their first home screen, and a session that runs past midnight is offered the new day.
void SceneController::OfferDailyRewardsWhenDue()
{
    // Asked every frame; until the player stands on the home screen with the conditions below met,
    // the flag stays set and the offer waits.
    if (!dailyLoginChecked_ || screen() != FrontEndScreen::Home)
        return;
    SaveState& record = DataManager::instance().saveState;
    if (!record.Data() || !record.HasPlayed() || !record.HasCompletedTutorial() ||
        !record.MissionSaveData().HasSeenMissionTutorial)
        return;
    // Used up before the day is looked at, so one login check leads to at most one offer.
    dailyLoginChecked_ = false;
    const DateTime day = record.LastLoginDate();
    // The minimum date is treated as no login at all. A day that was already looked at is passed
    // over, even if another check for it sets the flag again.
    if (day == DateTime::MinValue() || dailyRewardsOfferedFor_ == day)
        return;
    dailyRewardsOfferedFor_ = day;
    if (!record.HasClaimedDailyRewardToday())
        ShowDailyRewardsScreen();
}

void SceneController::OnSaveStateLoaded()
{
    // The visible page was built from the record as it was before, so its locks, ticks and rewards
    // are made again. A hidden page needs nothing here, because LevelSelectButton rebuilds it on
    // opening.
    if (GameObject* page = levelSelectUI.get(); page && page->activeInHierarchy())
        UpdateLevelSelect();
}

// ---- input and panels' visibility --------------------------------------------------------------

bool SceneController::IsInputAllowed() const { return InputGate::Current().IsAllowed(); }

void SceneController::ToggleInput(bool allowInput) { InputGate::Current().Toggle(allowInput); }

void SceneController::SetShown(const Handle<GameObject>& panel, bool shown)
{
    if (GameObject* o = panel.get())
        o->SetActive(shown);
}

bool SceneController::Shown(const Handle<GameObject>& panel)
{
    const GameObject* o = panel.get();
    // Reads the object's own switch, the one SetShown sets, so a panel switched on under an
    // inactive parent still counts as shown.
    return o && o->activeSelf();
}

void SceneController::Save() { SaveController::SaveLocal(); }

void SceneController::CaptureUIState() { uiState_.Capture(); }

void SceneController::RevertUIState() { uiState_.Revert(); }

// ---- fades -------------------------------------------------------------------------------------

void SceneController::FadeIn(std::function<void()> whenOpaque)
{
    Image* fade = fadePanel.get();
    // Without a fade panel the callback runs at once, before FadeIn returns, so that a level load
    // or a return to the title still goes ahead.
    if (!fade) {
        if (whenOpaque)
            whenOpaque();
        return;
    }
    fade->gameObject().SetActive(true);
    // A fade-out still under way would end by switching the panel off, in the middle of the new
    // fade or after it.
    Tweens::Kill(*fade);
    fading_ = true;
    TweenUtils::FadeImageIn(*fade, FADE_DURATION, [this, whenOpaque = std::move(whenOpaque)] {
        // Cleared before the callback, so that the work it starts is no longer reported as a fade.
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
    // The tween's end may come after the panel is destroyed, so the callback holds a handle. The
    // object is switched off there so that no invisible image stays over the screen.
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
    // The endless ambience has to be back before UpdateBackground paints from it, since the player
    // may come from a set with colours of its own.
    if (GameController* gc = gameController.get())
        gc->UseEndlessLevelAmbience();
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
    for (const auto* panel :
         {&modeSelectUI, &endlessGameOverUI, &bottomButtonUI, &pausePanel, &currencyContainer, &missionsTutorial})
        SetShown(*panel, false);
    SetShown(pauseButton, true);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(true);
    // Play comes last, so that the panels are already in place when the run's events reach
    // handlers such as OnGameStarted.
    if (GameController* gc = gameController.get())
        gc->Play(GameMode::ENDLESS);
}

// ---- level sets and level pages ----------------------------------------------------------------

const LevelSet* SceneController::CurrentLevelSet() const
{
    const GameController* gc = gameController.get();
    // The Classic set is the fallback, so a level page can be built before a set was chosen or
    // when there is no game controller.
    if (gc && gc->currentLevelSet)
        return gc->currentLevelSet;
    return LevelSet::GetLevelSet(LevelSetIdentifier::Classic);
}

bool SceneController::IsDevelopmentBuild() const { return engine().config().developmentBuild; }

void SceneController::LevelSelectButton(const LevelSet& levelSet)
{
    // Both values are stored before UpdateLevelSelect, which reads them: the set through
    // CurrentLevelSet and the colours through UpdateBackground.
    if (GameController* gc = gameController.get()) {
        gc->currentLevelSet = &levelSet;
        gc->currentLevelAmbience = LevelAmbience::Load(levelSet.Ambience());
    }
    UpdateLevelSelect();
    SetShown(levelSelectUI, true);
    for (const auto* panel : {&levelSetSelectUI, &modeSelectUI, &bottomButtonUI, &currencyContainer})
        SetShown(*panel, false);
}

int SceneController::MinLevelNumToShowForSet(LevelSetIdentifier levelSet)
{
    // The value is the number of levels before the page, so 0 starts at level 1. try_emplace adds
    // that 0 for a set not met before and leaves an existing entry alone, which keeps a separate
    // page position for each set.
    return minLevelNumToShowForSet.try_emplace(levelSet, 0).first->second;
}

bool SceneController::ShouldShowRewardForLevel(const LevelSet& levelSet, int levelNum)
{
    // The coin table decides whether there is a reward at all: a chest is shown and given as an
    // addition to coins, so a level listed for a chest alone counts as having none.
    return !DataManager::instance().saveState.GetHasReceivedLevelReward(levelSet.Identifier(), levelNum) &&
           levelSet.LevelCoinRewards().contains(levelNum);
}

void SceneController::UpdateLevelSelect()
{
    Log::Info("[SceneController] UpdateLevelSelect()");
    const LevelSet* set = CurrentLevelSet();
    RectTransform* grid = levelSelectGrid.get();
    if (!set || !grid)
        return;
    SaveState& record = DataManager::instance().saveState;
    // The unlocked value is a level number counted from 1, unlike the completion index used
    // further down.
    const int unlocked = record.GetHighestLevelUnlockedForSet(set->Identifier());
    const int count = set->NumberOfLevels();
    const int first = MinLevelNumToShowForSet(set->Identifier());
    UpdateBackground();
    // The old buttons and their click subscriptions go together before the new page is filled;
    // without the clear the list would grow with every rebuild.
    for (Transform* child : grid->transform().children())
        Destroy(child->gameObject());
    levelButtonClicks_.clear();
    GameObject* original = engine().resources().LoadTemplate(levelButtonTemplate);
    if (!original) {
        Log::Error("[SceneController] no level button template '" + levelButtonTemplate + "'");
        return;
    }
    // With 20 levels a page, first = 20 and 35 levels in the set, this makes buttons 21 to 35. The
    // next button is then hidden, because 20 + 20 is not below 35, and the previous one is shown,
    // because first is not 0.
    for (int n = first + 1; n <= std::min(first + LEVELS_PER_PAGE, count); ++n) {
        GameObject& copy = engine().world().Instantiate(*original, nullptr, &grid->transform());
        copy.SetName("Level" + std::to_string(n));
        copy.transform().SetLocalScale({1, 1, 1});
        LevelButtonLook look;
        look.number = n;
        look.coins =
            ShouldShowRewardForLevel(*set, n) ? std::optional<int>(set->LevelCoinRewards().at(n)) : std::nullopt;
        // A chest is looked up for a level whose coins are still owed; LevelComplete marks the two
        // as received with a single flag.
        if (look.coins)
            if (auto chest = set->LevelChestRewards().find(n); chest != set->LevelChestRewards().end())
                look.chest = chest->second;
        // Level 1 is open whatever the record says, and a development build locks nothing. With
        // level 5 as the highest unlocked, 5 is open and 6 is locked.
        look.locked = unlocked < n && n != 1 && !IsDevelopmentBuild();
        // Completion is indexed from 0, so level n is asked for as n - 1. The rewards above use n
        // itself; mixing the two would put the tick on the neighbouring button.
        look.complete = record.IsLevelComplete(set->Identifier(), n - 1);
        DressLevelButton(copy, look, *set);
    }
    SetShown(prevPageButton, first != 0);
    SetShown(nextPageButton, first + LEVELS_PER_PAGE < count);
}

void SceneController::DressLevelButton(GameObject& button, const LevelButtonLook& look, const LevelSet& set)
{
    if (Text* label = button.GetComponentInChildren<Text>(true))
        label->text = std::to_string(look.number);
    // The leading :: names the component class; inside this class the bare name means the method
    // LevelSelectButton.
    auto* marker = button.GetComponent<::LevelSelectButton>();
    GameObject* coin = marker ? marker->coinRewardImage.get() : nullptr;
    if (coin) {
        // When a level gives both, the chest marker takes the place of the coin marker, though the
        // amount is still written into the hidden one.
        coin->SetActive(look.coins && !look.chest);
        if (look.coins)
            if (Text* amount = coin->GetComponentInChildren<Text>(true))
                amount->text = std::to_string(*look.coins);
    }
    // The value -1 stands for no chest: it is meant to match none of the three tiers, so that
    // every chest marker is switched off.
    if (marker)
        marker->SetChestImageActive(look.chest ? *look.chest : static_cast<ChestType>(-1));
    auto* image = button.GetComponent<Image>();
    auto* clickable = button.GetComponent<Button>();
    // A locked button gets no subscription, and the calls it brought from the template are
    // cleared. Its number is hidden because the lock picture stands in for it.
    if (look.locked) {
        if (image)
            image->sprite = SpriteRef("UI/lock_button");
        if (clickable) {
            clickable->interactable = false;
            clickable->onClickCalls.clear();
        }
        if (Text* label = button.GetComponentInChildren<Text>(true))
            label->gameObject().SetActive(false);
        return;
    }
    if (image)
        image->sprite = SpriteRef(look.complete ? "UI/complete_button" : "UI/button");
    if (clickable) {
        clickable->interactable = true;
        // The handler outlives look, so the number is copied. The set is held by address and has
        // to live as long as the button does.
        const LevelSet* levelSet = &set;
        const int n = look.number;
        // The button lives under this controller's page; the subscription goes with it.
        levelButtonClicks_.push_back(
            clickable->onClick.Subscribe([this, levelSet, n] { OnLevelButtonClicked(*levelSet, n); }));
    }
}

void SceneController::OnNextPageButtonClicked()
{
    if (const LevelSet* set = CurrentLevelSet()) {
        // Moves by a whole page and leaves the range to UpdateLevelSelect, which offers the next
        // button while levels remain beyond the page and the previous one while first is not 0.
        minLevelNumToShowForSet[set->Identifier()] = MinLevelNumToShowForSet(set->Identifier()) + LEVELS_PER_PAGE;
        UpdateLevelSelect();
    }
}

void SceneController::OnPrevPageButtonClicked()
{
    if (const LevelSet* set = CurrentLevelSet()) {
        minLevelNumToShowForSet[set->Identifier()] = MinLevelNumToShowForSet(set->Identifier()) - LEVELS_PER_PAGE;
        UpdateLevelSelect();
    }
}

void SceneController::ShowLevelSelectPageContainingLevel(LevelSetIdentifier levelSet, int levelNumber)
{
    // Rounds down to the start of the page that holds the level. With 20 a page, level 20 gives 19
    // / 20 * 20 = 0 and level 21 gives 20 / 20 * 20 = 20. Numbers of 0 or less mean the first
    // page, and the divisor is kept at 1 or more to avoid dividing by zero. The position is stored
    // here without redrawing the page.
    const int page = std::max(LEVELS_PER_PAGE, 1);
    minLevelNumToShowForSet[levelSet] = levelNumber <= 0 ? 0 : (levelNumber - 1) / page * page;
}

void SceneController::OnLevelButtonClicked(const LevelSet& levelSet, int levelNum)
{
    // A second tap during the fade or the load must not start a second load.
    if (loadingLevel_)
        return;
    // The flag and the input lock are set before the fade begins, and LoadLevelTask takes both
    // back whether the level loads or not.
    loadingLevel_ = true;
    ToggleInput(false);
    const LevelSet* set = &levelSet;
    // The load starts when the screen is black, so the change of scene is not seen.
    FadeIn([this, set, levelNum] { StartCoroutine(LoadLevelTask(set, levelNum)); });
}

void SceneController::LaunchTutorial(const LevelSet& tutorialSet, int levelNum)
{
    GameController* gc = gameController.get();
    // The set has to be stored here because no level page was opened that would have done it; the
    // ambience is needed by UpdateBackground below.
    if (gc) {
        gc->currentLevelAmbience = LevelAmbience::Load(tutorialSet.Ambience());
        gc->currentLevelSet = &tutorialSet;
    }
    UpdateBackground();
    for (const auto* panel : {&bottomButtonUI, &levelSelectUI, &tryAgainUI, &levelCompleteUI, &modeSelectUI,
                              &currencyContainer, &levelSetSelectUI})
        SetShown(*panel, false);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(false);
    // Goes black at once instead of fading, since this follows directly on start-up and there is
    // no menu to fade from. From here on the path is that of a tapped level.
    if (Image* fade = fadePanel.get()) {
        fade->color = {0, 0, 0, 1};
        fade->gameObject().SetActive(true);
    }
    loadingLevel_ = true;
    ToggleInput(false);
    StartCoroutine(LoadLevelTask(&tutorialSet, levelNum));
}

Task SceneController::LoadLevelTask(const LevelSet* levelSet, int levelNum)
{
    Log::Info("[SceneController] LoadLevel()");
    GameController* gc = gameController.get();
    // The scene name is the set's prefix, the word Level and the number: with the prefix "Ice"
    // level 3 would be "IceLevel3".
    const std::string scene = levelSet->SceneNamePrefix() + "Level" + std::to_string(levelNum);
    // What can rule the load out is tested before KillPlayer, so a bad number or a missing scene
    // leaves the player alone.
    if (!gc || levelNum < 1 || levelNum > levelSet->NumberOfLevels() || !engine().scenes().Exists(scene)) {
        // Back to where the player chose it, with the screen lifted and input on again.
        Log::Error("[SceneController] LoadLevel(): there is no level scene " + scene);
        loadingLevel_ = false;
        ToggleInput(true);
        // A failed tutorial launch has neither the page nor the menu up, so the set's page is
        // opened. In the other cases the screen the player came from is still there under the
        // black.
        if (!Shown(levelSelectUI) && !Shown(modeSelectUI))
            LevelSelectButton(*levelSet);
        FadeOut();
        co_return;
    }
    gc->KillPlayer();
    // The controller may be destroyed while the load is awaited, so the handle is tested before
    // any member is touched again.
    Handle<SceneController> self(*this);
    auto load = gc->LoadLevel(*levelSet, levelNum);
    co_await load;
    if (!self)
        co_return;
    // The missions card of the home screen goes too, as for an endless run.
    for (const auto* panel :
         {&modeSelectUI, &levelSelectUI, &levelSetSelectUI, &bottomButtonUI, &tryAgainUI, &levelCompleteUI, &pausePanel,
          &currencyContainer, &tutorialCompleteUI, &allLevelsCompleteUI, &missionsTutorial})
        SetShown(*panel, false);
    SetShown(pauseButton, true);
    if (GameUI* ui = gameUI.get())
        ui->gameObject().SetActive(true);
    UpdateBackground();
    // The flag is cleared and input let through after the panels and the background are set under
    // black; the fade-out then shows the finished screen.
    loadingLevel_ = false;
    ToggleInput(true);
    FadeOut();
}

// ---- run events and results --------------------------------------------------------------------

bool SceneController::IsPlayingForcedTutorial() const
{
    // The tutorial counts as forced until the record says it is completed; after that the same
    // Classic levels are ordinary ones. Without a loaded record the answer is no.
    const GameController* gc = gameController.get();
    if (!gc || gc->CurrentGameMode != GameMode::LEVEL || !gc->currentLevelSet)
        return false;
    SaveState& record = DataManager::instance().saveState;
    return record.Data() && !record.HasCompletedTutorial() &&
           gc->currentLevelSet->Identifier() == LevelSetIdentifier::Classic && gc->currentLevel <= TUTORIAL_LEVEL_COUNT;
}

bool SceneController::ShouldShowRetryButtonOnLevelCompleteUI() const
{
    // Missions that ask for a level to be played again put the retry button on this screen.
    for (const QuorMissionController* missions : engine().world().FindObjectsOfType<QuorMissionController>(true))
        if (missions->ShouldShowRetryButtonOnLevelComplete())
            return true;
    return false;
}

void SceneController::SaveLevelProgress(bool didActuallyComplete)
{
    const GameController* gc = gameController.get();
    if (!gc || !gc->currentLevelSet)
        return;
    SaveState& record = DataManager::instance().saveState;
    const LevelSetIdentifier set = gc->currentLevelSet->Identifier();
    // A skipped level unlocks the next one without being marked complete. Finishing level 3 sets
    // completion index 2 and passes 4 as the highest unlocked level; skipping it does the second
    // part alone.
    if (didActuallyComplete)
        record.SetLevelComplete(set, gc->currentLevel - 1);
    record.SetHighestLevelUnlockedForSet(set, gc->currentLevel + 1);
    SaveController::SaveLocal();
}

void SceneController::LevelComplete(bool didActuallyComplete)
{
    SharedGameOver();
    for (const auto* panel : {&levelSelectUI, &levelSetSelectUI, &tryAgainUI, &pauseButton, &pausePanel,
                              &currencyContainer, &rewardContainer})
        SetShown(*panel, false);
    SetShown(levelCompleteUI, true);
    GameController* gc = gameController.get();
    if (!gc || !gc->currentLevelSet)
        return;
    // Asked before the progress is saved, because saving can complete the tutorial. If the same
    // question gives no after the save, this was the level that finished it.
    const bool wasTutorial = IsPlayingForcedTutorial();
    const int n = gc->currentLevel;
    const LevelSet& set = *gc->currentLevelSet;
    SaveState& record = DataManager::instance().saveState;
    // A level pays once: the received mark set below makes this test false from then on. A skipped
    // level pays nothing and keeps its reward for a later real completion.
    if (didActuallyComplete && ShouldShowRewardForLevel(set, n)) {
        SetShown(currencyContainer, true);
        SetShown(rewardContainer, true);
        const int coins = set.LevelCoinRewards().at(n);
        if (Text* amount = rewardAmountText.get())
            amount->text = "+" + std::to_string(coins);
        // A plain int sum near the type's limit would overflow, so the coins go through
        // SaturatingAdd.
        record.SetCurrencyBalance(SaturatingAdd(record.CurrencyBalance(), coins));
        if (auto chest = set.LevelChestRewards().find(n); chest != set.LevelChestRewards().end()) {
            ShowChestRewardPanel();
            if (GameObject* overlay = chestRewardPanel.get())
                if (auto* panel = overlay->GetComponentInChildren<ChestRewardPanel>(true)) {
                    // The reward panel is an object inside the overlay with a switch of its own,
                    // so showing the overlay is not enough.
                    panel->gameObject().SetActive(true);
                    panel->DisplayRewardChestPageOfType(chest->second);
                }
        }
        record.SetHasReceivedLevelReward(set.Identifier(), n, true);
    }
    // Saves after the balance and the received mark have both changed. Saved apart, the reward
    // could be lost or paid twice if the program ended in between.
    SaveLevelProgress(didActuallyComplete);
    // The end of the tutorial gets its own panel and the way home in place of the next-level
    // button.
    if (wasTutorial && !IsPlayingForcedTutorial()) {
        SetShown(nextLevelButton, false);
        SetShown(allLevelsCompleteUI, false);
        SetShown(tutorialCompleteUI, true);
        SetShown(levelCompleteHomeButton, true);
        return;
    }
    // In a set of 30 levels, level 29 offers the next button and level 30 shows the panel for a
    // finished set.
    SetShown(nextLevelButton, n < set.NumberOfLevels());
    SetShown(allLevelsCompleteUI, n >= set.NumberOfLevels());
    SetShown(tutorialCompleteUI, false);
    SetShown(levelCompleteHomeButton, !IsPlayingForcedTutorial());
    SetShown(levelCompleteRetryButton, ShouldShowRetryButtonOnLevelCompleteUI());
}

void SceneController::LevelFailed()
{
    Log::Info("[SceneController] LevelFailed()");
    SharedGameOver();
    for (const auto* panel : {&levelSelectUI, &levelSetSelectUI, &levelCompleteUI, &pauseButton, &pausePanel})
        SetShown(*panel, false);
    SetShown(tryAgainUI, true);
    // In the forced tutorial there is nothing to choose: the try-again panel goes away again and
    // the level restarts by itself.
    if (!IsPlayingForcedTutorial()) {
        SetShown(levelFailedHomeButton, true);
        return;
    }
    SetShown(tryAgainUI, false);
    TryAgainButton();
}

void SceneController::TryAgainButton()
{
    // A retry takes the path of a tapped level button, so it has the same fade, and further taps
    // are ignored while the load is under way.
    if (const GameController* gc = gameController.get(); gc && gc->currentLevelSet)
        OnLevelButtonClicked(*gc->currentLevelSet, gc->currentLevel);
}

void SceneController::LoadNextLevel()
{
    const GameController* gc = gameController.get();
    // On the last level this does nothing: in a set of 30, level 29 passes with 30 >= 30 and level
    // 30 fails with 30 >= 31.
    if (gc && gc->currentLevelSet && gc->currentLevelSet->NumberOfLevels() >= gc->currentLevel + 1)
        OnLevelButtonClicked(*gc->currentLevelSet, gc->currentLevel + 1);
}

void SceneController::SkipLevelButton()
{
    Log::Info("[SceneController] SkipLevelButton()");
    Services::Current().Events().CustomEvent("skip-level-button-clicked");
    // The skip happens in the ad's callback, so the failed level stays as it is until the ad
    // reports back.
    ShowRewardedAd([this] { OnSkipLevelComplete(); });
}

void SceneController::OnSkipLevelComplete()
{
    Services::Current().Events().CustomEvent("skip-level-complete");
    // With false the complete screen appears and the next level is unlocked, but this level gets
    // no tick and no reward.
    LevelComplete(false);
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
    // The indicators are bound again at each spawn, because otherwise they would keep the powerups
    // of the player before.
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
    // Kept for the bonus button, which pays the same amount again after an ad, when the next run
    // may already have replaced nothing but the player.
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
    // The bonus is offered from 2 coins up: a run that collected 0 or 1 hides the button even when
    // an ad is ready.
    SetShown(bonusCurrencyButton, adReady && collected >= 2);
    SaveState& record = DataManager::instance().saveState;
    // The collected coins are paid and saved as soon as the screen appears, so leaving it without
    // taking the bonus loses nothing.
    record.SetCurrencyBalance(SaturatingAdd(record.CurrencyBalance(), collected));
    SaveController::SaveLocal();
}

void SceneController::ShowRewardedAd(std::function<void()> onWatched)
{
    // The ad can end after this controller is gone. The handle is tested before onWatched runs,
    // since the callbacks passed in here capture this.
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
        // Shows the doubled total: after a run with 40 coins, 40 were paid when the screen opened
        // and 40 more now, so the text reads 80.
        if (Text* t = endlessGameOverCurrencyCollectedText.get())
            t->text = std::to_string(bonus + lastCollected_);
        // Hidden once paid, so that the same run is not offered its bonus again.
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
    // The same handler pauses and resumes. The game controller makes the change, and the panels
    // and the sound follow the isPaused it reports afterwards.
    gc->OnPauseButtonClicked();
    if (gc->isPaused) {
        AudioListener::SetVolume(0.0f);
        SetShown(pauseButton, false);
        SetShown(pausePanel, true);
    } else {
        // The volume is restored from the mute setting, so a muted game stays silent after a
        // pause.
        AudioListener::SetVolume(DataManager::instance().saveState.IsMuted() ? 0.0f : 1.0f);
        SetShown(pauseButton, true);
        SetShown(pausePanel, false);
    }
    // During the forced tutorial the pause screen offers the language choice in place of the
    // missions.
    const bool tutorial = IsPlayingForcedTutorial();
    SetShown(pauseScreenLanguagePanel, tutorial);
    SetShown(pauseScreenMissionsPanel, !tutorial);
}

void SceneController::ReturnToTitle()
{
    Log::Info("[SceneController] ReturnToTitle()");
    // While a return is under way a further tap sends no second event and starts no second load.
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
    // The flag lives in the coroutine's frame, which is kept across the wait, so the callbacks can
    // refer to it. Without a fade panel it is already true when the wait begins.
    bool opaque = false;
    FadeIn([&opaque] { opaque = true; });
    auto faded = WaitUntil([&opaque] { return opaque; });
    co_await faded;
    const auto load = engine().scenes().LoadSceneAsync(TITLE_SCENE);
    // The condition looks through a plain pointer, and load, held in this frame, keeps the
    // operation alive until the wait is over.
    const AsyncOperation* operation = load.get();
    auto loaded = WaitUntil([operation] { return operation->isDone; });
    co_await loaded;
    // A failed load is logged and the steps go on, so the player gets the menu back instead of a
    // black screen with input off.
    if (!load->error.empty())
        Log::Error("[SceneController] the title scene did not load: " + load->error);
    if (GameController* gc = gameController.get()) {
        // Mode and ambience go back to endless before UpdateBackground, which would otherwise
        // paint the colours of the last level.
        gc->CurrentGameMode = GameMode::ENDLESS;
        gc->UseEndlessLevelAmbience();
    }
    UpdateBackground();
    ResetScene();
    ShowMainMenuUI();
    // ShowMainMenuUI does not touch the pause button or the pause panel, so they are put away
    // here.
    SetShown(pauseButton, false);
    SetShown(pausePanel, false);
    returning_ = false;
    ToggleInput(true);
    FadeOut();
}

void SceneController::ResetScene()
{
    if (GameController* gc = gameController.get()) {
        // The flag goes up before Reset, the same order RunStarter uses after it has loaded the
        // title.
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
    // The missions card comes back with each main menu until DismissMissionsTutorial records that
    // it was seen.
    if (SaveState& record = DataManager::instance().saveState;
        record.Data() && !record.MissionSaveData().HasSeenMissionTutorial)
        SetShown(missionsTutorial, true);
}

void SceneController::UpdateBackground()
{
    const GameController* gc = gameController.get();
    // Without an ambience the background keeps the colours it has.
    const LevelAmbience* ambience = gc ? gc->currentLevelAmbience : nullptr;
    if (!ambience)
        return;
    if (SpriteRenderer* sky = backgroundSky.get())
        sky->color = ambience->AmbientBackgroundColor();
    if (ParticleSystem* blossoms = backgroundParticleSystem.get()) {
        // The start colour applies to particles still to be emitted. Those already in the air are
        // recoloured one by one, or the old colour would linger until they die.
        blossoms->main.startColor = ambience->BlossomColor();
        for (auto& particle : blossoms->particles())
            particle.startColor = ambience->BlossomColor();
    }
}

void SceneController::MissionButtonClicked() { ShowMissionUI(); }

void SceneController::OpenOverlay(const Handle<GameObject>& overlay,
                                  std::initializer_list<const Handle<GameObject>*> covered)
{
    // The capture has to come before the overlay is shown and the covered panels are hidden; taken
    // later, it would record the overlay instead of the screen to return to.
    CaptureUIState();
    SetShown(overlay, true);
    for (const auto* panel : covered)
        SetShown(*panel, false);
}

void SceneController::ShowMissionUI() { OpenOverlay(missionUI, {&modeSelectUI, &bottomButtonUI, &equipmentUI}); }

void SceneController::HideMissionUI() { RevertUIState(); }

void SceneController::ToggleMissionsTutorial(bool show) { SetShown(missionsTutorial, show); }

void SceneController::DismissMissionsTutorial()
{
    if (SaveState& record = DataManager::instance().saveState; record.Data()) {
        record.MissionSaveData().HasSeenMissionTutorial = true;
        // Saved at once, so that the card does not return after a restart.
        SaveController::SaveLocal();
    }
    ToggleMissionsTutorial(false);
}

void SceneController::ShowSettingsUIButtonClicked() { OpenOverlay(settingsUI, {&modeSelectUI, &bottomButtonUI}); }

void SceneController::HideSettingsUIButtonClicked() { RevertUIState(); }

void SceneController::ShowChestShopButtonClicked()
{
    OpenOverlay(chestShopPanel, {&equipmentUI, &bottomButtonUI, &modeSelectUI});
}

void SceneController::HideChestShopButtonClicked() { RevertUIState(); }

void SceneController::ShowEquipmentUIButtonClicked()
{
    // Switched by hand and not through OpenOverlay, so the captured state is left free for the
    // chest shop or the missions, which can be opened from here and revert to this screen.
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

// Laid over whatever is showing, without a capture, so hiding it needs no revert.
void SceneController::ShowChestRewardPanel() { SetShown(chestRewardPanel, true); }

void SceneController::HideChestRewardPanel() { SetShown(chestRewardPanel, false); }

void SceneController::ShowDailyRewardsScreen() { OpenOverlay(dailyRewardScreen, {&modeSelectUI, &bottomButtonUI}); }

void SceneController::HideDailyRewardsScreen()
{
    // The revert brings the menu panels back, but the rewards screen is not among the elements it
    // handles and is switched off separately.
    RevertUIState();
    SetShown(dailyRewardScreen, false);
}

// ---- state -------------------------------------------------------------------------------------

FrontEndScreen SceneController::screen() const
{
    // Several panels can be on at once, so the order of these tests is the precedence. A return to
    // the title comes first because the old panels stay up during its fade, and overlays come
    // before the screens they lie over.
    if (returning_)
        return FrontEndScreen::Returning;
    if (Shown(settingsUI) || Shown(chestShopPanel) || Shown(missionUI) || Shown(equipmentUI) ||
        Shown(dailyRewardScreen))
        return FrontEndScreen::Overlay;
    if (Shown(endlessGameOverUI))
        return FrontEndScreen::EndlessGameOver;
    if (Shown(levelCompleteUI))
        return FrontEndScreen::LevelComplete;
    if (Shown(tryAgainUI))
        return FrontEndScreen::LevelFailed;
    if (Shown(pausePanel))
        return FrontEndScreen::Paused;
    // Tested after the result screens and before the menus: a fade begun on the level page reads
    // as FadingToLevel, while one begun by a retry still reads as LevelFailed until the load task
    // hides that panel.
    if (fading_)
        return FrontEndScreen::FadingToLevel;
    if (Shown(levelSelectUI))
        return FrontEndScreen::LevelPage;
    if (Shown(levelSetSelectUI))
        return FrontEndScreen::LevelSetChoice;
    if (Shown(modeSelectUI))
        return FrontEndScreen::Home;
    const GameController* gc = gameController.get();
    // With no panel up there is either a run, including the beat after a death before the result
    // appears, or a level still loading.
    return gc && (gc->Playing || gc->InDeathBeat()) ? FrontEndScreen::InRun : FrontEndScreen::LoadingLevel;
}

GameObject* SceneController::VisiblePlayButton() const
{
    // While input is off no button is handed out, because a tap on it would not be accepted.
    if (!IsInputAllowed())
        return nullptr;
    // The buttons of the result screens are tried before the home one. The whole hierarchy is
    // checked, since a button's own switch can be on while its panel is off.
    for (const auto* button : {&playAgainButton, &tryAgainButton, &endlessButton})
        if (GameObject* o = button->get(); o && o->activeInHierarchy())
            return o;
    return nullptr;
}

void SceneController::ReportScreen()
{
    const FrontEndScreen now = screen();
    // Called every frame, so the summary is written when the screen has changed.
    if (reported_ == now)
        return;
    reported_ = now;
    engine().summary()["screen"] = std::string(FrontEndScreenName(now));
}
