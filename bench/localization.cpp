#include "services/LocalizationManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// A language change as the player makes it: the three shipped files read and parsed, the table
// rebuilt, the listeners told.
static void BM_LoadLocalizedText(benchmark::State& state)
{
    LocalizationManager manager({});
    const char* languages[] = {"fr-FR", "zh-TW", "ko", "en"};
    std::size_t i = 0;
    for (auto _ : state)
        manager.LoadLocalizedText(languages[i++ % 4]);
}
BENCHMARK(BM_LoadLocalizedText)->Unit(benchmark::kMillisecond);

// What every label costs when it refreshes.
static void BM_GetLocalizedValue(benchmark::State& state)
{
    LocalizationManager manager({});
    const std::string keys[] = {"ui_play", "item_name_text_1004", "hint_text_7", "no_such_key"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.GetLocalizedValue(keys[i++ % 4]));
}
BENCHMARK(BM_GetLocalizedValue);
