// What the platform services cost the frame: the per-frame update with nothing to deliver, an
// analytics event, and a burst of web answers handed over.
#include "platform/services/DesktopServices.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void ServicesUpdateWhenIdle(benchmark::State& state)
{
    testing_support::TempDir dir;
    DesktopServicesOptions options;
    options.dataDir = dir.Path();
    options.assetsDir = QUOR_SOURCE_DIR "/assets";
    options.offline = true;
    DesktopServices services(options);
    for (auto _ : state)
        services.Update(1.0 / 60.0); // includes the file polls every 30 frames
}
BENCHMARK(ServicesUpdateWhenIdle);

static void AnalyticsEvent(benchmark::State& state)
{
    testing_support::TempDir dir;
    JsonLinesAnalytics analytics(dir.Path());
    for (auto _ : state)
        analytics.CustomEvent("daily-reward-claimed-3", {{"day", 3}, {"coins", 50}});
}
BENCHMARK(AnalyticsEvent);

static void DeliverWebAnswers(benchmark::State& state)
{
    MainThreadQueue queue;
    int delivered = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            queue.Post([&delivered] { ++delivered; });
        queue.Drain();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(DeliverWebAnswers);
