// Saving and loading the fullest record a player can have: every catalogue item owned, every
// level of both sets recorded, a full mission record.
#include "save/Base64.h"
#include "save/DataStoreJson.h"

#include <benchmark/benchmark.h>

namespace {

DataStore FullRecord()
{
    DataStore record;
    record.LastAppliedUpdateReleaseDate = ReleaseDate::APRIL_2018_MISSIONS;
    record.ClaimedFeatureRewards = {"claimed-glimmerdash-reward", "claimed-brassfield-reward", "claimed-mossling-reward"};
    for (auto [set, levels] : {std::pair{LevelSetIdentifier::Classic, 30}, std::pair{LevelSetIdentifier::Wastelands, 20}}) {
        for (int key = 0; key <= levels; ++key)
            record.LevelRecordsFor(set)[key] = LevelStats{key, key < levels, key > 0, key * 3};
        record.HighestLevelUnlocked[set] = levels;
    }
    record.CurrencyBalance = 123456;
    record.Highscore = 98765;
    record.NumGamesPlayed = 4321;
    record.TimePlayedMS = 987654321;
    record.ConsecutiveLoginDays = 30;
    record.LastLoginDate = DateTime(2018, 4, 12);
    record.SavedAt = DateTime::UtcNow();
    auto& missions = record.MissionSaveData;
    missions.MissionsCompleted = 36;
    missions.MissionRewardsClaimed = 36;
    for (int pool = 1; pool <= 12; ++pool)
        missions.MissionPoolCompletionCount["MissionPool" + std::to_string(pool)] = pool;
    missions.MissionPoolName = "MissionPool12";
    missions.MissionCompletionStatus = {true, false, true};
    missions.CurrentMissions = {{0, 31}, {1, 32}, {2, 33}};
    missions.HasSeenMissionTutorial = true;
    // 50 skins, 22 accessories, 30 effects: the size of the catalogue.
    for (auto [first, count] : {std::pair{100, 50}, std::pair{200, 22}, std::pair{300, 30}})
        for (int id = first; id < first + count; ++id)
            record.OwnedCosmeticItems.itemIds.push_back(id);
    record.UnseenCosmeticItems.itemIds = {120, 121, 215, 316};
    record.EquippedCosmeticItems.itemIds = {149, 221, 329};
    for (int mod = 0; mod <= 9; ++mod)
        record.OwnedMods.ModIds.push_back(mod);
    record.OwnedMods.ModIds.push_back(1000);
    record.EquippedMods.ModIds = {3, 7};
    return record;
}

void BM_WriteRecordJson(benchmark::State& state)
{
    const DataStore record = FullRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataStoreJson::Write(record));
    state.SetLabel(std::to_string(DataStoreJson::Write(record).size()) + " bytes of JSON");
}
BENCHMARK(BM_WriteRecordJson)->Unit(benchmark::kMicrosecond);

void BM_ReadRecordJson(benchmark::State& state)
{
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

} // namespace
