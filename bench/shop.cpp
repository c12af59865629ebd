#include "app/GameComponents.h"
#include "economy/HorizontalItemButtonScroller.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "save/DataManager.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// The gear screen on an overlay canvas, drawn by the software renderer at the default size, for
// a player who owns a third of the catalogue.
class GearScreen {
public:
    GearScreen()
    {
        EngineConfig config;
        config.dataDir = dir_.Path();
        config.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
        config.seed = 1u;
        engine_ = std::make_unique<Engine>(config);
        RegisterGameComponents(engine_->components());
        engine_->scenes().CreateScene("Bench");
        engine_->Get<RenderSystem>().SetBackend(SdlRenderBackend::CreateSoftware(540, 960));
        SaveState& record = DataManager::instance().saveState;
        record.CreateNewDefaultDataStore();
        for (int id = 102; id < 140; ++id)
            record.AddCosmeticItemToInventory(id);

        auto& cam = CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 8;
        canvas_ = &CreateGameObject("Canvas");
        canvas_->AddComponent<RectTransform>();
        canvas_->AddComponent<CanvasScaler>();
        canvas_->AddComponent<Canvas>();
        // One opening first, so that templates, sprites and glyphs are in their caches, as they
        // are after the player's first visit.
        Open();
        Close();
    }

    void Open()
    {
        screen_ = &Instantiate(*engine_->resources().LoadTemplate("UI/Panels/Equipment"), canvas_->transform());
        engine_->Step();
    }
    void Close()
    {
        Destroy(*screen_);
        engine_->Step();
    }
    std::size_t Buttons() const
    {
        std::size_t n = 0;
        for (auto* row : engine_->world().FindObjectsOfType<HorizontalItemButtonScroller>(true))
            n += row->itemButtons.size();
        return n;
    }
    // The open tab's list dragged a little, then drawn.
    void ScrollFrame(float dy)
    {
        for (auto* scroll : engine_->world().FindObjectsOfType<ScrollRect>())
            if (scroll->gameObject().activeInHierarchy()) {
                scroll->OnBeginDrag();
                scroll->OnDrag({0, dy});
                scroll->OnEndDrag();
            }
        engine_->Step();
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine_->Step();
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<Engine> engine_;
    GameObject* canvas_ = nullptr;
    GameObject* screen_ = nullptr;
};

// Opening the gear screen: every tab's buttons built (102 item tiles and the mods) and the first
// frame drawn. At most one frame at 60 fps.
void BM_OpenItemBrowser(benchmark::State& state)
{
    GearScreen gear;
    for (auto _ : state) {
        gear.Open();
        state.PauseTiming();
        if (gear.Buttons() != 102)
            state.SkipWithError("the browser did not build all 102 item buttons");
        gear.Close();
        state.ResumeTiming();
    }
    state.counters["item_buttons"] = 102;
}
BENCHMARK(BM_OpenItemBrowser)->Unit(benchmark::kMillisecond);

// One drawn frame of the skins tab while the player drags it up and down.
void BM_ScrollItemBrowser(benchmark::State& state)
{
    GearScreen gear;
    gear.Open();
    gear.Step(30);
    int frame = 0;
    for (auto _ : state)
        gear.ScrollFrame((frame++ / 30) % 2 == 0 ? 24.0f : -24.0f);
}
BENCHMARK(BM_ScrollItemBrowser)->Unit(benchmark::kMillisecond);

} // namespace
