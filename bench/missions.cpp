/*
 * Measures what dispatching one mission event costs with three missions active, once for an event
 * they count and once for one they ignore. A fixed fake game answers the conditions' questions,
 * and its values are paired with the mission settings so that the conditions hold. BenchController
 * wires the two together: its callback attaches the fake game to each event, and its loader hands
 * out a pool made in memory. Changing a value on one side means checking the other, since a
 * failing condition could cut the measured work short.
 */
#include "missions/framework/MissionController.h"
#include "missions/framework/types/Mission_KillEnemies.h"

#include "platform/Log.h"

#include <benchmark/benchmark.h>

using namespace Tallowby::Missions;

namespace {

// The game as missions see it in the middle of a level: a player with counters, two active
// powerups and a skin with traits, all answered from plain fields.
struct BenchPlayer final : MissionPlayerView {
    std::vector<PowerupEnum> active{PowerupEnum::SHURIKENS, PowerupEnum::TRIPLE_JUMP};
    std::vector<PlayerTraits> traits{PlayerTraits::STRONG, PlayerTraits::SLOWMO};
    int Score() const override { return 1200; }
    float RealTimeSinceFirstJump() const override { return 20.0f; }
    int TotalJumps() const override { return 30; }
    int TotalDoubleJumps() const override { return 8; }
    int Kills() const override { return 5; }
    int CurrencyCollected() const override { return 12; }
    int CoinsMissed() const override { return 1; }
    int PowerupsCollected() const override { return 2; }
    int PowerupsMissed() const override { return 0; }
    std::span<const PowerupEnum> ActivePowerups() const override { return active; }
    // The optional holds a view of the member vector, not a copy, so it is valid only while the
    // player lives and traits is not resized.
    std::optional<std::span<const PlayerTraits>> EquippedSkinTraits() const override { return std::span(traits); }
};

struct BenchGame final : MissionGameView {
    BenchPlayer player;
    GameMode CurrentGameMode() const override { return GameMode::LEVEL; }
    LevelSetIdentifier CurrentLevelSet() const override { return LevelSetIdentifier::Wastelands; }
    int CurrentLevelNumber() const override { return 7; }
    const MissionPlayerView* Player() const override { return &player; }
    double RealTimeSinceStartup() const override { return 100.0; }
    int CurrencyBalance() const override { return 500; }
    int HighestUnlockedLevel(LevelSetIdentifier) const override { return 7; }
    // A skin gets 117 and any other type 215, which keeps the accessory clear of the disallowed id
    // 200 in the mission's gear condition.
    int EquippedCosmeticItem(CosmeticType type) const override { return type == CosmeticType::SKIN ? 117 : 215; }
    std::optional<CosmeticRarity> CosmeticItemRarity(int) const override { return CosmeticRarity::LEGENDARY; }
};

// A kill mission with every one of the thirteen conditions switched on, and each of them holding
// for BenchGame, so every event runs the whole chain.
std::unique_ptr<MissionBase> MissionWithAllConditions(int index)
{
    auto mission = std::make_unique<Mission_KillEnemies>();
    mission->UniqueID = "bench_" + std::to_string(index);
    mission->Objective = "Defeat {0} enemies";
    // About a billion kills are needed, so the mission doesn't complete during the run and stop
    // counting. The shift still fits a 32-bit int.
    mission->Requirement = 1 << 30;
    Conditions& c = mission->Conditions;
    // Switches the conditions on through their common base; the settings below then make them pass
    // against BenchGame's answers.
    for (ConditionBase* condition : c.ConditionsArray())
        condition->EnableCondition = true;
    c.GameMode.GameMode = GameMode::LEVEL;
    c.ChallengeLevel.LevelSet = LevelSetIdentifier::Wastelands;
    c.ChallengeLevel.LevelNumber = 5;
    // Needed for the condition to hold: the game reports level 7 and the mission names level 5,
    // which an exact match would reject.
    c.ChallengeLevel.OrAbove = true;
    c.Score.ScoreThresholdMin = 100;
    c.TimeSinceFirstJump.SecondsMax = 60;
    c.GearRequirements.SkinRarityCondition = {ConditionType::REQUIRED, {CosmeticRarity::LEGENDARY}};
    c.GearRequirements.AccessoryItemIDCondition = {ConditionType::DISALLOWED, {200}};
    // The player has STRONG and lacks FAST, so the required and the disallowed entry both pass.
    c.TraitRequirements.TraitConditions = {{PlayerTraits::STRONG, ConditionType::REQUIRED},
                                           {PlayerTraits::FAST, ConditionType::DISALLOWED}};
    c.JumpsPerformed.JumpsMax = 100;
    c.EnemiesKilled.KillsMin = 1;
    c.CoinsCollected.CoinsMin = 1;
    c.CoinsMissed.MissedCoinsMax = 5;
    c.PowerupsCollected.PowerupsMax = 10;
    // This sits right at the limit: the player reports 0 missed powerups, and a single one would
    // exceed the maximum.
    c.PowerupsMissed.MissedPowerupsMax = 0;
    c.ActivePowerups.PowerupConditions = {{PowerupEnum::SHURIKENS, ConditionType::REQUIRED},
                                          {PowerupEnum::SUPER_SLOW_MO, ConditionType::DISALLOWED}};
    // Neither benchmark dispatches a failed level, so the trigger is enabled without wiping the
    // progress.
    mission->ResetTriggers.LevelFailed.EnableResetTrigger = true;
    return mission;
}

struct BenchController {
    BenchGame game;
    MissionSaveData data;
    // Declared last so that it is destroyed first, while the game and the data it was given still
    // exist.
    std::unique_ptr<MissionController> controller;

    BenchController()
    {
        auto pool = std::make_shared<MissionPool>();
        pool->UniqueID = "bench";
        for (int i = 0; i < 3; ++i)
            pool->Missions.push_back(MissionWithAllConditions(i));
        data.MissionPoolName = std::string(MissionController::MISSION_POOL_NAMES[0]);
        data.MissionCompletionStatus.assign(3, false);
        // One entry for each mission in the pool; the threes here, in the loop above and in the
        // time_per_mission counters have to change together.
        data.CurrentMissions = {{0, 0}, {1, 0}, {2, 0}};
        MissionControllerCallbacks callbacks;
        // The callback captures this, so a BenchController must stay where it was built; after a
        // move the pointer would still lead to the old object.
        callbacks.preTriggerCallback = [this](MissionEventBase& evt) { evt.GameController = &game; };
        // The loader ignores the requested name and returns the same pool each time. Capturing the
        // shared pointer by value keeps the pool alive after the constructor ends.
        controller = std::make_unique<MissionController>(
            data, callbacks, [pool](const std::string&) -> std::shared_ptr<const MissionPool> { return pool; });
    }
};

// Release builds log nothing; the progress lines would otherwise dominate the figure.
struct QuietLog {
    QuietLog() { engine::Log::SetThreshold(engine::LogLevel::Off); }
    // Sets the level to Info whatever it was before construction, so nesting two of these would
    // bring logging back when the inner one ends.
    ~QuietLog() { engine::Log::SetThreshold(engine::LogLevel::Info); }
};

} // namespace

// A kill counted by all three missions: conditions, progress and the mirror into the record.
static void BM_Dispatch_CountedByThreeMissions_AllConditions(benchmark::State& state)
{
    // Comes before the controller so that logging is off during its construction and destruction
    // as well.
    QuietLog quiet;
    BenchController bench;
    // Dispatch is a static call that isn't handed bench, yet bench must stay alive through the
    // loop.
    for (auto _ : state)
        MissionController::DispatchMissionEvent(MissionEvent_EnemyDied(EnemyType::MELEE, DeathType::MELEE));
    benchmark::DoNotOptimize(bench.data.CurrentMissions);
    // The rate flag divides the count by the elapsed time and the invert flag turns it over,
    // giving seconds per mission: 1000 iterations in 3 ms are 3000 mission visits, or 1
    // microsecond each.
    state.counters["time_per_mission"] = benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Dispatch_CountedByThreeMissions_AllConditions);

// A half-second tick nobody listens to: what every periodic event costs the kill missions.
static void BM_Dispatch_IgnoredByThreeMissions(benchmark::State& state)
{
    QuietLog quiet;
    BenchController bench;
    for (auto _ : state)
        MissionController::DispatchMissionEvent(MissionEvent_Periodic());
    // Divided by three as in the counted case, so the two figures can be compared directly.
    state.counters["time_per_mission"] = benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Dispatch_IgnoredByThreeMissions);
