/*
 * Times whole engine frames over a crowded scene. The BusyScreen constructor starts an engine on a
 * temporary data folder, switches it to the software backend, builds the sprites, sparks and menu,
 * and steps the engine until it has warmed up. After that the timed loop does nothing but call
 * Step through Frame. The engine and its scene have to be made before any object, because
 * CreateGameObject is given neither of them.
 */
#include "platform/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A busy in-run screen: the world's sprites (some turned, some mirrored), a spark effect and a
// menu of twenty buttons with labels over it, drawn by the software renderer at the default size.
class BusyScreen {
public:
    BusyScreen()
    {
        EngineConfig config;
        config.dataDir = dir_.Path();
        config.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
        config.seed = 1u;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().CreateScene("Bench");
        engine_->Get<RenderSystem>().SetBackend(SdlRenderBackend::CreateSoftware(540, 960));

        auto& cam = CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 8;
        AddSprites(500);
        AddSparks(200);
        AddMenu(20);
        // Let the effect fill up and every cache warm.
        for (int i = 0; i < 120; ++i)
            engine_->Step();
    }

    void Frame() { engine_->Step(); }
    int particles() const { return sparks_->particleCount(); }

private:
    void AddSprites(int n)
    {
        // Positions come from the index, so each run has the same layout. 37 and 53 share no
        // factor with 100, so the first hundred sprites all stand in different places: sprite 1 is
        // at x -4.2 + 8.4 * 0.37 = -1.092 and y -7.5 + 15 * 0.53 = 0.45. Sprite 100 lands on
        // sprite 0 again, so 500 sprites stack five deep.
        for (int i = 0; i < n; ++i) {
            auto& o = CreateGameObject("sprite" + std::to_string(i));
            o.transform().SetPosition(
                {-4.2f + 8.4f * float((i * 37) % 100) / 100.0f, -7.5f + 15.0f * float((i * 53) % 100) / 100.0f, 0});
            const float scale = 0.35f + 0.1f * float(i % 4);
            // A negative x scale mirrors every seventh sprite without changing its size.
            o.transform().SetLocalScale({i % 7 == 0 ? -scale : scale, scale, 1});
            // Every tenth sprite is turned, by 0 to 80 degrees; multiples of 90, such as sprite
            // 180, get an angle of 0.
            if (i % 10 == 0)
                o.transform().SetLocalEulerAngles({0, 0, float(i % 90)});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = SpriteRef("Showcase/Spinner_" + std::to_string(i % 8));
            r.sortingOrder = i % 5;
        }
    }

    void AddSparks(int n)
    {
        auto& o = CreateGameObject("sparks");
        sparks_ = &o.AddComponent<ParticleSystem>();
        sparks_->sprite = SpriteRef("Showcase/Spark");
        sparks_->sortingOrder = 10;
        sparks_->main.maxParticles = n;
        sparks_->main.rateOverTime = 400;
        // A rate of 400 against a cap of 200 fills the effect in half a time unit, while a
        // particle lives for 100, so the count stays at the cap long after the warm-up.
        sparks_->main.startLifetime = ParticleRange(100.0f);
        sparks_->main.startSpeed = ParticleRange(0.5f, 2.0f);
        sparks_->main.startSize = ParticleRange(0.15f, 0.3f);
        sparks_->main.spreadAngle = 180;
        sparks_->main.radius = 3;
    }

    void AddMenu(int buttons)
    {
        auto& canvas = CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        auto& grid = CreateGameObject("Grid", &canvas.transform());
        // Three cells of 300 and two gaps of 30 take 960 of the 1000 width, and a fourth cell
        // would not fit. Twenty buttons then need seven rows, 7 * 120 + 6 * 40 = 1080 high, within
        // the 1500.
        grid.AddComponent<RectTransform>().sizeDelta = {1000, 1500};
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.cellSize = {300, 120};
        layout.spacing = {30, 40};
        for (int i = 0; i < buttons; ++i) {
            auto& b = CreateGameObject("Button" + std::to_string(i), &grid.transform());
            b.AddComponent<RectTransform>();
            auto& image = b.AddComponent<Image>();
            image.sprite = SpriteRef("UI/button");
            image.type = ImageType::Sliced;
            b.AddComponent<Button>();
            auto& label = CreateGameObject("Label", &b.transform());
            label.AddComponent<RectTransform>().StretchToParent();
            auto& text = label.AddComponent<Text>();
            text.text = "Level " + std::to_string(i + 1);
            text.alignment = TextAlignment::MiddleCenter;
            text.color = Color(0.16f, 0.09f, 0.03f, 1);
        }
    }

    // Declared before the engine so that it is destroyed after it: the engine's data folder must
    // outlast the engine.
    testing_support::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    ParticleSystem* sparks_ = nullptr;
};

} // namespace

// One whole frame (update, world, UI, present) with 500 sprites, 200 particles and 40 UI
// elements with text, drawn by the software renderer at 540 x 960.
static void BM_Render_BusyFrameSoftware540x960(benchmark::State& state)
{
    // Built before the loop, so neither loading nor warming up is timed.
    BusyScreen screen;
    for (auto _ : state)
        screen.Frame();
    // Shows whether the effect was full; a figure below 200 means that the frames drew less than
    // intended.
    state.counters["particles"] = screen.particles();
}
BENCHMARK(BM_Render_BusyFrameSoftware540x960)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
