/*
 * Takes the game from its first world through each run to its end. Play starts a run; LoadLevel
 * loads a level's scene and then goes through Play itself. Play rebuilds the world and player
 * unless Start has just made them, and GameStart sets Playing a moment later. The player's Died
 * event and the level's LevelCompleted event both lead to GameOver, and AnnounceRunEnd tells the
 * listeners, at once after a victory and after a beat following a death. Totals kept across runs
 * are copied to the engine's summary along the way.
 */
#include "run/GameController.h"

#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Services.h"
#include "run/CameraController.h"
#include "run/CameraShake.h"
#include "run/HighScoreController.h"
#include "run/LevelAmbience.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "run/Scaling.h"
#include "save/DataManager.h"
#include "save/SaveController.h"
#include "services/Adcontrol.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"
#include "world/LevelController.h"
#include "world/LevelSet.h"
#include "world/Spawner.h"

#include <nlohmann/json.hpp>
#include <algorithm>

using namespace engine;
using namespace Tallowby::Missions;

void GameController::DescribeFields(Fields& f)
{
    f("playerTemplate", playerTemplate);
    f("cameraController", cameraController);
    f("scalingCamera", scalingCamera);
    f("highscoreControl", highscoreControl);
    f("endlessLevelAmbience", endlessLevelAmbience);
}

void GameController::Awake()
{
    // The run controller carries the rig, the spawner and the display with it and outlives every
    // scene load. A title scene brings its own copy so that it can also be opened by itself; when
    // one is already running, the copy goes before any of it wakes.
    for (GameController* other : engine().world().FindObjectsOfType<GameController>(true))
        if (other != this) {
            // OnDestroy checks this flag, so the discarded copy does not overwrite the running
            // controller's summary with its own empty totals.
            retired_ = true;
            Destroy(gameObject());
            return;
        }
    DontDestroyOnLoad(gameObject());
    UseEndlessLevelAmbience();
    quitSubscription_ = engine().onQuit.Subscribe([this] { OnQuit(); });
    GameObject& container = CreateGameObject("GameWorldContainer", &transform());
    worldContainer = container;
    // The spawner sits on the scaling camera's object; without that camera spawner_ stays empty
    // and the calls that use it are skipped.
    if (GameObject* cam = scalingCamera.get())
        spawner_ = cam->GetComponent<Spawner>();
}

// Puts the camera back at its starting place and stops its body, so no movement from the last run
// carries over, then has the view scaled again.
void GameController::ResetRig()
{
    if (CameraController* cam = cameraController.get()) {
        cam->transform().SetLocalPosition({0, 0, -10});
        if (auto* body = cam->GetComponent<Rigidbody2D>())
            body->SetVelocity({0, 0});
    }
    if (GameObject* cam = scalingCamera.get())
        if (auto* scaling = cam->GetComponent<Scaling>())
            scaling->Scale();
}

void GameController::Start()
{
    Log::Info("[GameController] Start()");
    ResetRig();
    GuaranteedCoinSpawnsWaiting = 1;
    GuaranteedPowerupSpawnsWaiting = 0;
    if (Spawner* s = spawner_.get()) {
        s->WorldContainer = worldContainer;
        s->SpawnChunks();
    }
    engine().time().SetTimeScale(1.0f);
    if (AudioManager* audio = AudioManager::instance())
        if (const LevelAmbience* endless = LevelAmbience::Load(endlessLevelAmbience))
            audio->SetCurrentMusic(endless->MusicTracks());
    SpawnPlayer();
    MissionController::DispatchMissionEvent(MissionEvent_NewSessionStarted());
}

void GameController::SpawnPlayer()
{
    Log::Info("[GameController] SpawnPlayer()");
    // Calling this with a player still present changes nothing, so a respawn has to go through
    // KillPlayer first.
    if (playerGO_)
        return;
    GameObject* spawn = engine().world().FindWithTag(Tags::PLAYER_SPAWN_POINT);
    const Vector3 at = spawn ? spawn->transform().position() : Vector3{};
    GameObject* created = Instantiate(playerTemplate, at, Vector3{});
    if (!created)
        return;
    if (GameObject* container = worldContainer.get())
        created->transform().SetParent(&container->transform(), true);
    // Stored before the controller check, so that KillPlayer can still remove a player whose
    // template lacks a PlayerController.
    playerGO_ = created;
    player_ = created->GetComponent<PlayerController>();
    PlayerController* p = player_.get();
    if (!p) {
        Log::Error("[GameController] the player template has no PlayerController");
        return;
    }
    p->Initialize(*this);
    if (GameObject* cam = scalingCamera.get())
        p->SetCamShaker(cam->GetComponent<CameraShake>());
    diedSubscription_ = p->Died.Subscribe([this] { OnPlayerDeath(); });
    if (CameraController* cam = cameraController.get())
        cam->TargetPlayerController = p;
    // Raised last, so listeners receive a player that is initialized and already linked to the
    // shaker and the camera.
    PlayerSpawned.Invoke(*p);
}

// Powerups are reset while the player still exists, and the Died subscription goes before the
// object does, so this removal cannot count as a death. Clearing both handles lets SpawnPlayer
// create the next player straight away.
void GameController::KillPlayer()
{
    GameObject* go = playerGO_.get();
    if (!go)
        return;
    if (PlayerController* p = player_.get())
        if (PowerupManager* m = p->Powerups())
            m->ResetPowerups();
    diedSubscription_.Reset();
    Destroy(*go);
    playerGO_ = nullptr;
    player_ = nullptr;
}

void GameController::Reset()
{
    KillPlayer();
    ResetRig();
    if (CameraController* cam = cameraController.get()) {
        cam->ResetCameraSpeed();
        // Disabling the camera also sets its cameraStop, so the new run begins with a still view.
        cam->SetEnabled(false);
    }
    if (Spawner* s = spawner_.get()) {
        s->WorldContainer = worldContainer;
        s->Reset();
    }
    SpawnPlayer();
    MissionController::DispatchMissionEvent(MissionEvent_NewSessionStarted());
}

void GameController::SendAnalytics(const std::string& name, const std::map<std::string, std::int64_t>& values)
{
    AnalyticsData data;
    for (const auto& [k, v] : values)
        data[k] = v;
    Services::Current().Events().CustomEvent(name, data);
}

void GameController::Play(GameMode mode)
{
    Log::Info("[GameController] Play()");
    // The mode is set before Reset because the respawn and PlayMusic below depend on it;
    // EquippedMods, for one, reads it to decide on the collector.
    CurrentGameMode = mode;
    PlayMusic();
    ++runsStarted_;
    SaveState& save = DataManager::instance().saveState;
    save.SetNumGamesPlayed(save.NumGamesPlayed() + 1);
    if (CameraController* cam = cameraController.get())
        cam->SetEnabled(true);
    // The first endless run uses the world and player that Start made. Later runs, and each level,
    // need a rebuild.
    if (!initial)
        Reset();
    initial = false;
    // The camera stays off when Play returns, and GameStart does not turn it on either; the climb
    // waits until something else enables it.
    if (CameraController* cam = cameraController.get())
        cam->SetEnabled(false);
    if (mode == GameMode::ENDLESS) {
        // An empty name makes ReportToSummary drop the level entries left by an earlier level run.
        levelPlayed_.clear();
        SendAnalytics("endless-started");
        MissionController::DispatchMissionEvent(MissionEvent_EndlessStarted());
    } else if (currentLevelSet) {
        SendAnalytics("level-started-" + currentLevelSet->SceneNamePrefix() + std::to_string(currentLevel));
        MissionController::DispatchMissionEvent(MissionEvent_LevelStarted(currentLevelSet->Identifier(), currentLevel));
    }
    // Read before the report, which uses Highscore for the best score.
    Highscore = save.HighScore();
    ReportToSummary();
    StartCoroutine(GameStart());
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayGameMusic();
}

LevelController* GameController::CurrentLevelController() const { return levelController_.get(); }

void GameController::UseEndlessLevelAmbience() { currentLevelAmbience = LevelAmbience::Load(endlessLevelAmbience); }

// Level music comes from the ambience LoadLevel stored, so that must be set before Play runs.
// Endless mode loads its own and ignores the stored one.
void GameController::PlayMusic()
{
    AudioManager* audio = AudioManager::instance();
    const LevelAmbience* ambience =
        CurrentGameMode == GameMode::LEVEL ? currentLevelAmbience : LevelAmbience::Load(endlessLevelAmbience);
    if (audio && ambience)
        audio->SetCurrentMusic(ambience->MusicTracks());
}

// Only the address of levelSet is kept, so the set must outlive the load and the run that follows.
Task GameController::LoadLevel(const LevelSet& levelSet, int levelNum)
{
    currentLevel = levelNum;
    currentLevelSet = &levelSet;
    currentLevelAmbience = LevelAmbience::Load(levelSet.Ambience());
    const std::string sceneName = levelSet.SceneNamePrefix() + "Level" + std::to_string(levelNum);
    Log::Info("[GameController] LoadLevel(" + sceneName + ")");
    // Retrying the same scene keeps its death count; moving to a different one starts again from
    // 0.
    if (sceneName != levelScene_)
        levelDeaths_ = 0;
    levelScene_ = sceneName;
    levelPlayed_ = std::string(LevelSet::IdentifierName(levelSet.Identifier())) + ":" + std::to_string(levelNum);
    levelComplete_ = false;
    // The old level's controller and subscription are let go before its scene is replaced, so
    // nothing here refers to it if the load fails.
    victorySubscription_.Reset();
    levelController_ = nullptr;
    if (!engine().scenes().Exists(sceneName)) {
        Log::Error("[GameController] LoadLevel(" + sceneName + "): there is no such scene");
        co_return;
    }
    const auto load = engine().scenes().LoadSceneAsync(sceneName);
    // The wait captures a bare pointer; `load` lives in the coroutine's frame and keeps the
    // operation alive until the error check below.
    const AsyncOperation* operation = load.get();
    auto loaded = WaitUntil([operation] { return operation->isDone; });
    co_await loaded;
    if (!load->error.empty()) {
        Log::Error("[GameController] LoadLevel(" + sceneName + "): the scene did not load: " + load->error);
        co_return;
    }
    // The new scene gets one frame before it is searched for its controller.
    co_await NextFrame();
    LevelController* level = engine().world().FindObjectOfType<LevelController>();
    if (level) {
        level->Init(currentLevel);
        levelController_ = level;
        victorySubscription_ = level->LevelCompleted.Subscribe([this] { OnPlayerVictory(); });
    } else {
        Log::Error("[GameController] LoadLevel(" + sceneName +
                   "): the scene has no LevelController; the level cannot be completed");
    }
    // Forces Play to call Reset, which puts a new player into the loaded level instead of reusing
    // the present one.
    initial = false;
    Play(GameMode::LEVEL);
    // This must follow Play, because Reset there replaces the player and a link made earlier would
    // be lost with the old one.
    if (PlayerController* p = player_.get())
        p->SetLevelController(level);
}

Task GameController::GameStart()
{
    co_await WaitForSeconds(0.1f);
    Playing = true;
    if (PlayerController* p = player_.get())
        p->OnGameStarted();
    GameStarted.Invoke();
}

void GameController::ShowInterstitial()
{
    if (Adcontrol* ads = Adcontrol::Find())
        ads->ShowInterstitial();
}

void GameController::OnPauseButtonClicked()
{
    Log::Info("[GameController] OnPauseButtonClicked()");
    // The run is over during a death's beat: a pause would hold its end back under the pause screen.
    if (InDeathBeat())
        return;
    ShowInterstitial();
    Time& time = engine().time();
    if (isPaused) {
        time.SetTimeScale(prevTimeScale);
    } else {
        // The scale in force is remembered, so a game running at 0.5 resumes at 0.5 and not at 1.
        prevTimeScale = time.timeScale();
        time.SetTimeScale(0.0f);
    }
    isPaused = !isPaused;
    MissionController::DispatchMissionEvent(MissionEvent_GamePaused(isPaused));
    PauseToggled.Invoke(isPaused);
}

void GameController::OnPlayerDeath()
{
    Log::Info("[GameController] OnPlayerDeath()");
    // Unsubscribing first means one player's death is handled once, even if Died is raised again.
    diedSubscription_.Reset();
    // With no target the camera's Update returns early, so the view stops at the place of death.
    if (CameraController* cam = cameraController.get())
        cam->TargetPlayerController = nullptr;
    PlayerController* p = player_.get();
    lastRun_ = CurrentRun();
    const auto [score, kills, coins] = lastRun_;
    if (CurrentGameMode == GameMode::LEVEL && currentLevelSet) {
        SendAnalytics("level-failed-" + std::to_string(currentLevel));
        // Levels count from 1 here but from 0 in the save: level 3 is stored under index 2.
        DataManager::instance().saveState.AddDeathForLevel(currentLevelSet->Identifier(), currentLevel - 1);
        MissionController::DispatchMissionEvent(MissionEvent_LevelFailed());
        ++levelDeaths_;
    }
    if (CurrentGameMode == GameMode::ENDLESS) {
        if (HighScoreController* reporter = highscoreControl.get()) {
            reporter->EndSession(score, kills);
            // Read again after EndSession, so that the summary below shows the saved best as it
            // stands once this run is recorded.
            Highscore = DataManager::instance().saveState.HighScore();
        } else {
            Scene* active = engine().scenes().activeScene();
            if (!active || active->name() != "RizarUdazavuvErezev")
                Log::Error("highscoreControl is null, this is only OK in the RizarUdazavuvErezev");
        }
        SendAnalytics("endless-completed", {{"score", score}, {"kills", kills}, {"coins", coins}});
        MissionController::DispatchMissionEvent(MissionEvent_EndlessEnded());
    }
    // The run's figures move into the totals here. ReportToSummary adds a player's figures only
    // while it is not dead, so a dead player's kills and coins are not counted twice.
    ++deaths_;
    totalKills_ += kills;
    totalCoins_ += coins;
    bestRunScore_ = std::max(bestRunScore_, score);
    bestHeight_ = std::max(bestHeight_, p ? p->Height : 0);
    ReportToSummary();
    SaveController::SaveLocal();
    GameOver(false);
}

void GameController::OnPlayerVictory()
{
    ShowInterstitial();
    Log::Info("[GameController] OnPlayerVictory()");
    if (CurrentGameMode == GameMode::LEVEL && currentLevelSet) {
        SaveState& save = DataManager::instance().saveState;
        const LevelSetIdentifier set = currentLevelSet->Identifier();
        // The death count is sent before the next line sets it to 0; the other way round the event
        // would report 0 each time.
        SendAnalytics("level-completed-" + currentLevelSet->SceneNamePrefix() + std::to_string(currentLevel),
                      {{"deaths", save.GetDeathsForLevel(set, currentLevel - 1)}});
        save.SetDeathsForLevel(set, currentLevel - 1, 0);
        MissionController::DispatchMissionEvent(MissionEvent_LevelCompleted());
    }
    levelComplete_ = true;
    lastRun_ = CurrentRun();
    ReportToSummary();
    GameOver(true);
}

void GameController::GameOver(bool isLevelVictory)
{
    Log::Info("[GameController] GameOver()");
    Playing = false;
    if (PlayerController* p = player_.get())
        p->OnGameEnded();
    if (CameraController* cam = cameraController.get())
        cam->SetEnabled(false);
    if (isLevelVictory) {
        // A victory is announced within this call. A death starts a single beat, and a further
        // call during that beat does not start a second one.
        ShowInterstitial();
        AnnounceRunEnd(true);
    } else if (!InDeathBeat()) {
        deathBeat_ = StartCoroutine(DeathBeat());
    }
}

Task GameController::DeathBeat()
{
    co_await WaitForSecondsRealtime(DEATH_BEAT_SECONDS);
    // The id is cleared before the listeners run, so the beat already counts as finished when they
    // react.
    deathBeat_ = 0;
    // The break comes once the death has been seen, not over its beat.
    ShowInterstitial();
    AnnounceRunEnd(false);
}

// Raises exactly one event per call. The mode is tested first, so an endless run ends the same way
// whatever the flag says.
void GameController::AnnounceRunEnd(bool isLevelVictory)
{
    if (CurrentGameMode != GameMode::LEVEL) {
        EndlessRunCompleted.Invoke();
    } else if (isLevelVictory) {
        LevelCompleted.Invoke(true);
    } else {
        LevelFailed.Invoke();
    }
}

void GameController::OnQuit()
{
    // Quitting during a death's beat ends the run now, so that what its end credits (the coins of
    // an endless run) is kept. The quit's own save has already run by then: save once more.
    if (InDeathBeat()) {
        StopCoroutine(deathBeat_);
        deathBeat_ = 0;
        AnnounceRunEnd(false);
        DataManager::instance().SaveBeforeQuit();
    }
    ReportToSummary();
}

GameController::RunResult GameController::CurrentRun() const
{
    const PlayerController* p = player_.get();
    // Without a player the result is a value-initialized RunResult.
    return p ? RunResult{p->Score(), p->Kills, p->CurrencyCollected} : RunResult{};
}

Spawner* GameController::spawner() const { return spawner_.get(); }
PlayerController* GameController::Player() const { return player_.get(); }

float GameController::GetCurrencySpawnModifier() const
{
    const PlayerController* p = player_.get();
    // Grows evenly with the score: 0 gives 1.0, 2500 gives 1.5 and 5000 gives 2.0. Without a
    // player it is 1.0.
    return (p ? static_cast<float>(p->Score()) : 0.0f) / 5000.0f + 1.0f;
}

// Combines finished runs with the one in progress: 12 kills in the totals and 3 by a living player
// report 15. Score and height take the largest value instead of a sum. Entries are overwritten, so
// calling this repeatedly adds nothing up.
void GameController::ReportToSummary()
{
    auto& summary = engine().summary();
    const PlayerController* p = player_.get();
    const int current = p && !p->IsDead() ? p->Score() : 0;
    summary["runs"] = runsStarted_;
    summary["score"] = std::max(bestRunScore_, current);
    summary["best"] = std::max({Highscore, bestRunScore_, current});
    summary["kills"] = totalKills_ + (p && !p->IsDead() ? p->Kills : 0);
    summary["coins"] = totalCoins_ + (p && !p->IsDead() ? p->CurrencyCollected : 0);
    summary["deaths"] = deaths_;
    summary["chunks"] = spawner_ ? static_cast<int>(spawner_->chunksSpawned()) : 0;
    summary["height"] = std::max(bestHeight_, p && !p->IsDead() ? p->Height : 0);
    if (!levelPlayed_.empty()) {
        summary["level"] = levelPlayed_;
        summary["level_complete"] = levelComplete_;
        summary["level_deaths"] = levelDeaths_;
    } else {
        for (const char* key : {"level", "level_complete", "level_deaths"})
            summary.erase(key);
    }
}

void GameController::OnDestroy()
{
    if (!retired_)
        ReportToSummary();
}
