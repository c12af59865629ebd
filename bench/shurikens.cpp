#include "app/GameComponents.h"
#include "combat/Enemy.h"
#include "combat/Shuriken.h"
#include "combat/ShurikenController.h"
#include "combat/ShurikenGrenade.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/PlayerController.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// A headless engine with one empty scene and a ninja floating out of the way, its thrower on.
struct Arena {
    testing_support::TempDir data;
    std::unique_ptr<Engine> engine;
    PlayerController* player = nullptr;
    ShurikenController* controller = nullptr;

    Arena()
    {
        Log::SetThreshold(LogLevel::Off);
        EngineConfig c;
        c.dataDir = data.Path();
        c.headless = true;
        c.frameTime = 1.0 / 60.0;
        c.seed = 5;
        c.assetsDir = std::string(QUOR_SOURCE_DIR) + "/assets";
        engine = std::make_unique<Engine>(c);
        RegisterGameComponents(engine->components());
        engine->scenes().SetActiveScene(engine->scenes().CreateScene("Bench"));
        GameObject* p = Instantiate("Player/Player", Vector3{0, -50, 0});
        p->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        player = p->GetComponent<PlayerController>();
        player->shurikenController->SetActive(true);
        controller = player->shurikenController->GetComponent<ShurikenController>();
        engine->Step();
    }

    void ClearThrown()
    {
        for (Shuriken* s : engine->world().FindObjectsOfType<Shuriken>())
            Destroy(s->gameObject());
        for (Enemy* e : engine->world().FindObjectsOfType<Enemy>())
            Destroy(e->gameObject());
        engine->Step();
    }
};

} // namespace

// An eight-way volley: eight copies of the template placed and sent flying, in the frame of the
// launch that throws them.
static void BM_EightWayVolley(benchmark::State& state)
{
    Arena arena;
    for (auto _ : state) {
        arena.controller->Fire(ShurikenFireStrategy::FIRE_8, *arena.player);
        state.PauseTiming();
        arena.ClearThrown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EightWayVolley)->Unit(benchmark::kMicrosecond);

// One grenade's blast over N enemies and two more grenades: effect, overlap, N credited kills and
// two chain reactions scheduled, the work of the frame it goes off in.
static void BM_GrenadeBlast(benchmark::State& state)
{
    Arena arena;
    const int enemies = static_cast<int>(state.range(0));
    GameObject* original = arena.engine->resources().LoadTemplate("Projectiles/Shuriken_Nuke");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < enemies; ++i)
            Instantiate("Enemies/Enemy", Vector3{-4.0f + 8.0f * i / enemies, (i % 3) - 1.0f, 0});
        ShurikenGrenade& first = *Instantiate(*original, Vector3{0, 0, 0}).GetComponent<ShurikenGrenade>();
        Instantiate(*original, Vector3{2, 2, 0});
        Instantiate(*original, Vector3{-2, 2, 0});
        state.ResumeTiming();
        first.Explode();
        state.PauseTiming();
        arena.ClearThrown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrenadeBlast)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
