#include "economy/CosmeticCatalogue.h"
#include "platform/Random.h"

#include <benchmark/benchmark.h>

namespace {

// An owned list of n entries: the starting items, then drawable ids in catalogue order (repeats
// once the catalogue is exhausted, as chest duplicates are).
std::vector<std::int32_t> OwnedList(std::size_t n)
{
    std::vector<std::int32_t> owned;
    while (owned.size() < n)
        for (const CosmeticItem* item : CosmeticCatalogue::AllItems())
            if (owned.size() < n)
                owned.push_back(item->itemId);
    return owned;
}

// One chest slot: a rarity, then an item of it steered away from duplicates. A nearly complete
// collection makes the draw loop the longest.
void BM_ChestSlotDraw(benchmark::State& state)
{
    const auto owned = OwnedList(static_cast<std::size_t>(state.range(0)));
    engine::Random::Seed(1);
    for (auto _ : state) {
        CosmeticRarity rarity = CosmeticCatalogue::GetRandomCosmeticRarity();
        benchmark::DoNotOptimize(CosmeticCatalogue::GetRandomCosmeticItemIdByRarity(rarity, true, owned));
    }
}
BENCHMARK(BM_ChestSlotDraw)->Arg(4)->Arg(60)->Arg(101)->Arg(300);

// The lookup every equip, refund and browser cell makes.
void BM_GetItemFromId(benchmark::State& state)
{
    const auto& items = CosmeticCatalogue::AllItems();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&CosmeticCatalogue::GetItemFromId(items[i]->itemId));
        i = (i + 1) % items.size();
    }
}
BENCHMARK(BM_GetItemFromId);

} // namespace
