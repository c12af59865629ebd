#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "shared/GameMode.h"

#include <cstdint>
#include <map>
#include <string>

class CameraController;
class HighScoreController;
class LevelAmbience;
class LevelController;
class LevelSet;
class PlayerController;
class Spawner;

// Owns one run from start to end, in both modes: builds the world and the player, starts and
// pauses the run, and turns a death or a reached goal into the mode's bookkeeping (record, score
// reports, analytics, mission events), announcing each stage to the front end.
class GameController : public engine::ComponentOf<GameController> {
public:
    static constexpr int POINTS_PER_ENEMY = 75;
    static constexpr float POINTS_PER_HEIGHT_UNIT = 3.0f;
    static constexpr float FADE_SPEED = 2.0f;
    // Real seconds between a death and the run's end being announced: the burst and the death's
    // sound have their moment over a still view before a result screen covers them.
    static constexpr float DEATH_BEAT_SECONDS = 1.0f;

    // What a run came to, kept past the player's object: the result screens show it after a death.
    struct RunResult {
        int score = 0;
        int kills = 0;
        int coins = 0;
    };

    engine::Event<> GameStarted;
    engine::Event<PlayerController&> PlayerSpawned;
    engine::Event<bool> LevelCompleted;
    engine::Event<> LevelFailed;
    engine::Event<> EndlessRunCompleted;
    // After the pause button toggled pause (and its mission event went out): the new state.
    engine::Event<bool> PauseToggled;

    // ---- authored ------------------------------------------------------------------------------
    std::string playerTemplate = "Player/Player";
    engine::Handle<CameraController> cameraController;
    engine::Handle<engine::GameObject> scalingCamera;
    engine::Handle<HighScoreController> highscoreControl;
    std::string endlessLevelAmbience = "LevelAmbience/Endless";
    void DescribeFields(engine::Fields& f) override;

    // ---- run state -----------------------------------------------------------------------------
    engine::Handle<engine::GameObject> worldContainer;
    bool initial = true;
    bool isPaused = false;
    float prevTimeScale = 1.0f;
    int currentLevel = 1; // 1-based
    const LevelSet* currentLevelSet = nullptr;
    const LevelAmbience* currentLevelAmbience = nullptr;
    float GuaranteedCoinSpawnsWaiting = 1.0f;
    float GuaranteedPowerupSpawnsWaiting = 0.0f;
    int Highscore = 0;
    bool Playing = false;
    GameMode CurrentGameMode = GameMode::ENDLESS;

    engine::GameObject* PlayerGO() const { return playerGO_.get(); }
    PlayerController* Player() const;
    Spawner* spawner() const;
    int runsStarted() const { return runsStarted_; }
    // The run that ended last (all zero before the first end).
    const RunResult& LastRun() const { return lastRun_; }
    // A death's beat is under way: the run is over, its end not yet announced.
    bool InDeathBeat() const { return deathBeat_ != 0; }

    void Play(GameMode mode);
    void Reset();
    void SpawnPlayer();
    void KillPlayer();
    void OnPauseButtonClicked();
    void OnPlayerDeath();
    void OnPlayerVictory();
    void GameOver(bool isLevelVictory);
    float GetCurrencySpawnModifier() const;
    // Loads the scene of level `levelNum` of the set (prefix + "Level" + n), hands the level its
    // number and plays it; the level's goal ends the run as a victory. The one way into a level,
    // for the menus and the command line alike.
    engine::Task LoadLevel(const LevelSet& levelSet, int levelNum);
    void UseEndlessLevelAmbience();
    void PlayMusic();
    LevelController* CurrentLevelController() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The program's exit line: runs, scores, kills, coins, deaths, chunks and height so far.
    void ReportToSummary();

private:
    // Asks the break-in-play ad, if the scene has one, to show what it has loaded.
    void ShowInterstitial();
    engine::Task GameStart();
    engine::Task DeathBeat();
    void AnnounceRunEnd(bool isLevelVictory);
    void OnQuit();
    RunResult CurrentRun() const;
    void ResetRig();
    void SendAnalytics(const std::string& name, const std::map<std::string, std::int64_t>& values = {});

    engine::Handle<engine::GameObject> playerGO_;
    engine::Handle<PlayerController> player_;
    engine::Handle<Spawner> spawner_;
    engine::Event<>::Subscription diedSubscription_;
    engine::Event<>::Subscription quitSubscription_;
    engine::Handle<LevelController> levelController_;
    engine::Event<>::Subscription victorySubscription_;
    engine::TaskId deathBeat_ = 0;
    RunResult lastRun_;
    bool retired_ = false; // a copy that gave way to the run controller already running
    int runsStarted_ = 0;
    int deaths_ = 0;
    int totalKills_ = 0;
    int totalCoins_ = 0;
    int bestRunScore_ = 0; // the best run of this session
    int bestHeight_ = 0;
    std::string levelScene_;     // the scene of the level last loaded
    std::string levelPlayed_;    // its set and number ("Classic:5"); empty once an endless run starts
    int levelDeaths_ = 0;        // deaths in the level being played, this session
    bool levelComplete_ = false; // its goal was reached
};
