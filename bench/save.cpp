// Saving and loading the fullest record a player can have: every catalogue item owned, every
// level of both sets recorded, a full mission record.
#include "economy/CosmeticCatalogue.h"
#include "platform/Base64.h"

using engine::Base64;
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "save/DataManager.h"
#include "save/DataStoreJson.h"
#include "save/LocalStorageStrategy.h"

#include <benchmark/benchmark.h>

namespace {

// Fills a record by hand for the benchmarks below. The item list follows the catalogue, so the
// size of the JSON grows with it.
DataStore FullRecord()
{
    DataStore record;
    record.LastAppliedUpdateReleaseDate = ReleaseDate::APRIL_2018_MISSIONS;
    record.ClaimedFeatureRewards = {"claimed-glimmerdash-reward", "claimed-brassfield-reward",
                                    "claimed-mossling-reward"};
    for (auto [set, levels] :
         {std::pair{LevelSetIdentifier::Classic, 30}, std::pair{LevelSetIdentifier::Wastelands, 20}}) {
        // Both ends are included, so Classic gets 31 entries, 0 to 30. The initialiser holds four
        // values, the middle two being the comparisons key < levels and key > 0: key 0 gives {0,
        // true, false, 0} and key 30 gives {30, false, true, 90}.
        for (int key = 0; key <= levels; ++key)
            record.LevelRecordsFor(set)[key] = LevelStats{key, key<levels, key> 0, key * 3};
        record.HighestLevelUnlocked[set] = levels;
    }
    record.CurrencyBalance = 123456;
    record.Highscore = 98765;
    record.NumGamesPlayed = 4321;
    record.TimePlayedMS = 987654321;
    record.ConsecutiveLoginDays = 30;
    record.LastLoginDate = DateTime(2018, 4, 12);
    // Taken from the clock, so two records built at different moments need not give identical
    // text.
    record.SavedAt = DateTime::UtcNow();
    auto& missions = record.MissionSaveData;
    missions.MissionsCompleted = 36;
    missions.MissionRewardsClaimed = 36;
    // Each pool's count is its own number, so MissionPool7 holds 7 and the entries differ from one
    // another.
    for (int pool = 1; pool <= 12; ++pool)
        missions.MissionPoolCompletionCount["MissionPool" + std::to_string(pool)] = pool;
    missions.MissionPoolName = "MissionPool12";
    missions.MissionCompletionStatus = {true, false, true};
    missions.CurrentMissions = {{0, 31}, {1, 32}, {2, 33}};
    missions.HasSeenMissionTutorial = true;
    for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
        record.OwnedCosmeticItems.itemIds.push_back(item->itemId);
    record.UnseenCosmeticItems.itemIds = {102, 121, 215, 316};
    record.EquippedCosmeticItems.itemIds = {121, 215, 316};
    // Ids 0 to 9 are followed by 1000, which makes eleven owned mods.
    for (int mod = 0; mod <= 9; ++mod)
        record.OwnedMods.ModIds.push_back(mod);
    record.OwnedMods.ModIds.push_back(1000);
    record.EquippedMods.ModIds = {3, 7};
    return record;
}

void BM_WriteRecordJson(benchmark::State& state)
{
    // The record is built once outside the loop, so only the writing is timed.
    const DataStore record = FullRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStoreJson::Write(record));
    // One more write after the loop, untimed, gives the size for the label.
    state.SetLabel(std::to_string(DataStoreJson::Write(record).size()) + " bytes of JSON");
}
BENCHMARK(BM_WriteRecordJson)->Unit(benchmark::kMicrosecond);

void BM_ReadRecordJson(benchmark::State& state)
{
    // The text is prepared before the loop, so the timing covers parsing and building the record
    // but not writing it.
    const std::string text = DataStoreJson::Write(FullRecord());
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStoreJson::Read(text));
}
BENCHMARK(BM_ReadRecordJson)->Unit(benchmark::kMicrosecond);

void BM_Base64Encode(benchmark::State& state)
{
    const std::string text = DataStoreJson::Write(FullRecord());
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64::Encode(text));
    // Throughput counts the plain text going in, whereas the decoder below counts the encoded
    // text. Base64 turns 3 bytes into 4 characters, so 3000 bytes here correspond to about 4000
    // there, and the two rates are not directly comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode(benchmark::State& state)
{
    const std::string encoded = Base64::Encode(DataStoreJson::Write(FullRecord()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64::Decode(encoded));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMicrosecond);

// The whole local save as the game does it: JSON, Base64, then the crash-safe file write (a
// temporary file flushed to disk and renamed); flushing dominates and depends on the disk.
void BM_SaveFullRecordToFile(benchmark::State& state)
{
    const DataStore record = FullRecord();
    // Each file benchmark has a folder name of its own, so removing one folder at the end leaves
    // the others alone.
    const auto folder = std::filesystem::temp_directory_path() / "quor-bench-save";
    std::filesystem::create_directories(folder);
    LocalStorageStrategy local(folder);
    for (auto _ : state) {
        // The JSON is written inside the loop on purpose: the figure is for the whole save, not
        // just for storing the text.
        StorageResult result = local.StoreText(DataStoreJson::Write(record));
        // A failed store puts the storage's own message in the benchmark's report, so its time is
        // not taken for a valid result.
        if (result.state != StorageRequestState::Success)
            state.SkipWithError(result.text.c_str());
    }
    // The size has to be read before the folder is removed on the next line.
    state.SetLabel(std::to_string(std::filesystem::file_size(local.FilePath())) + " bytes on disk");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveFullRecordToFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecordFromFile(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "quor-bench-load";
    std::filesystem::create_directories(folder);
    LocalStorageStrategy local(folder);
    // Stored once before timing starts; each iteration then reads this same file and parses it.
    local.StoreText(DataStoreJson::Write(FullRecord()));
    for (auto _ : state) {
        StorageResult result = local.ReadStoredText();
        benchmark::DoNotOptimize(DataStoreJson::Read(result.text));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFullRecordFromFile)->Unit(benchmark::kMicrosecond);

// Adds no behaviour of its own; it exists because a coroutine needs a component to run on.
struct Runner : engine::ComponentOf<Runner> {};

// What a save costs the frame that asks for it: the record's JSON and handing the write to the
// worker. The write itself goes on while later frames run.
void BM_SaveLocalOnTheFrame(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "quor-bench-frame";
    std::filesystem::create_directories(folder);
    {
        // The engine lives in this inner block so that it is gone before its data folder is
        // removed below.
        engine::EngineConfig config;
        config.dataDir = folder;
        engine::Engine eng(config);
        engine::Log::SetThreshold(engine::LogLevel::Off);
        eng.scenes().CreateScene("Bench");
        Runner& runner = engine::CreateGameObject("runner").AddComponent<Runner>();
        SaveState& save = DataManager::instance().saveState;
        // The save state gets a shared record that is filled once, so building it is not part of
        // any iteration.
        save.SetDataStore(std::make_shared<DataStore>(FullRecord()));
        for (auto _ : state) {
            // The only timed step. Whatever the coroutine does in later frames falls in the paused
            // part.
            engine::TaskId id = runner.StartCoroutine(save.SaveLocal());
            state.PauseTiming();
            // Steps the engine until the save has finished, so no iteration starts while an
            // earlier save is still running.
            while (runner.IsCoroutineRunning(id))
                eng.Step();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveLocalOnTheFrame)->Unit(benchmark::kMicrosecond);

} // namespace
