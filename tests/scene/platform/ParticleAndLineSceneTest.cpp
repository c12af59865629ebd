/*
 * Tests particle systems, lines and trails, both by their counts and by the pixels they leave. The
 * fixture renders with a software backend into a small surface, and PixelAt() maps a world point
 * to a pixel of it. Settings are changed first, then frames of 0.02 s are stepped, and only after
 * that is the surface or a count read. Expected counts come from rate times lifetime, rate times
 * distance, or time divided by frame length. One test loads the same settings from scene JSON
 * instead.
 */
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing_support::TestEngine;

namespace {

// A 54 x 96 software frame, 10 pixels a world unit, centred on the origin.
class EffectsScene : public ::testing::Test {
protected:
    EffectsScene() : engine(0.02)
    {
        RegisterAnimComponents(engine->components());
        auto software = SdlRenderBackend::CreateSoftware(54, 96);
        // Fetched before the move below, which hands the backend to the render system. The pointer
        // is only borrowed and is good as long as that backend is.
        surface = software->surface();
        engine->Get<RenderSystem>().SetBackend(std::move(software));
        auto& cam = CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Camera>();
        // Half the visible height: 9.6 units over 96 pixels gives the 10 pixels a unit that
        // PixelAt() counts on.
        camera.orthographicSize = 4.8f;
        camera.backgroundColor = Color::black();
    }

    // The pixel at a world point, as 0xRRGGBB.
    Uint32 PixelAt(float x, float y) const
    {
        // World y points up and rows run down, hence the minus: (-1.5, 2) becomes column 12, row
        // 28. There is no bounds check, so points must lie within about 2.7 units of the centre
        // across and 4.8 up or down.
        const int px = static_cast<int>(27 + x * 10), py = static_cast<int>(48 - y * 10);
        // The pitch is in bytes, so the row is found on a byte pointer before being read as 32-bit
        // pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[px], surface->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    }

    TestEngine engine;
    SDL_Surface* surface = nullptr;
};

} // namespace

TEST_F(EffectsScene, BurstRateAndLifetimeGiveTheExpectedCounts)
{
    auto& o = CreateGameObject("sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.rateOverTime = 20;
    ps.main.startLifetime = 0.5f;
    ps.main.bursts = {{0.0f, 15}};
    engine.Step(1);
    // Exactly the burst: in one frame the rate adds up to only 20 x 0.02 = 0.4 of a particle.
    EXPECT_EQ(ps.particleCount(), 15);
    engine.Step(49); // one second: the burst is gone, half a second of the rate lives
    // In the steady state, 20 a second living 0.5 s each gives 10.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    ps.Emit(40);
    EXPECT_NEAR(ps.particleCount(), 50, 1);

    ps.Stop();
    // 26 frames are 0.52 s, just past the 0.5 s lifetime, so even the particles emitted last are
    // gone.
    engine.Step(26);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(ps.isEmitting()) << "plays again when enabled, as it plays on awake";

    // A prewarmed background is full from its first frame.
    auto& sky = CreateGameObject("blossoms");
    // Kept inactive while it is set up, since prewarming happens on activation and has to see the
    // final settings.
    sky.SetActive(false);
    auto& blossoms = sky.AddComponent<ParticleSystem>();
    blossoms.main.rateOverTime = 10;
    blossoms.main.startLifetime = 2.0f;
    blossoms.main.duration = 3;
    blossoms.main.prewarm = true;
    sky.SetActive(true);
    // No frame has run yet. Ten a second living 2 s gives 20, and the 3 s duration is long enough
    // to reach that.
    EXPECT_NEAR(blossoms.particleCount(), 20, 2);
}

TEST_F(EffectsScene, RateOverDistanceFollowsTheObjectAndItsMultiplier)
{
    auto& o = CreateGameObject("trail");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.rateOverTime = 0;
    ps.main.rateOverDistance = 5;
    // Long enough that no particle expires during the test, so the count is the total ever
    // emitted.
    ps.main.startLifetime = 100.0f;
    for (int i = 1; i <= 40; ++i) {
        o.transform().SetPosition({0, i * 0.1f, 0});
        engine.Step(1);
    }
    // 40 moves of 0.1 make 4 units, at 5 particles a unit.
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    ps.rateOverDistanceMultiplier = 0;
    for (int i = 1; i <= 40; ++i) {
        // Carries on from where the first leg ended, without a jump. The same 4 units now add
        // nothing, because the multiplier is zero.
        o.transform().SetPosition({i * 0.1f, 4, 0});
        engine.Step(1);
    }
    EXPECT_NEAR(ps.particleCount(), 20, 1);
}

TEST_F(EffectsScene, ParticlesAndLinesAreDrawnInTheirColours)
{
    auto& p = CreateGameObject("glow");
    p.transform().SetPosition({-1.5f, 2, 0});
    auto& ps = p.AddComponent<ParticleSystem>();
    ps.main.rateOverTime = 0;
    // Without speed the particle stays centred on the point that is sampled.
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 1.0f;
    ps.main.startColor = Color(1, 0, 0, 1);
    ps.Emit(1);

    auto& l = CreateGameObject("aim");
    auto& line = l.AddComponent<LineRenderer>();
    line.SetPositions({{-2, -2, 0}, {2, -2, 0}});
    line.startWidth = line.endWidth = 0.6f;
    line.colorGradient.colorKeys = {{Color(0, 1, 0), 0}, {Color(0, 0, 1), 1}};

    engine.Step(1);
    EXPECT_EQ(PixelAt(-1.5f, 2), 0xFF0000u);
    EXPECT_EQ(PixelAt(1.5f, 2), 0x000000u);
    // The sample points lie 0.2 units inside the ends of a 4 unit line, 5% along the gradient from
    // each end, so the end colour is still about 95% strong, or 242 of 255.
    const Uint32 left = PixelAt(-1.8f, -2), right = PixelAt(1.8f, -2);
    EXPECT_GT((left >> 8) & 0xFF, 200u) << "green at the start";
    EXPECT_GT(right & 0xFF, 200u) << "blue at the end";
    // The line reaches 0.3 to either side of y = -2, so its edge is at -1.7.
    EXPECT_EQ(PixelAt(0, -1.5f), 0x000000u) << "no wider than its width";

    // In the object's own space the line moves with it.
    line.useWorldSpace = false;
    l.transform().SetPosition({0, 3, 0});
    engine.Step(1);
    EXPECT_EQ(PixelAt(-1.8f, -2), 0x000000u);
    // The local y of -2 plus the object's 3 puts the line at y = 1.
    EXPECT_GT((PixelAt(-1.8f, 1) >> 8) & 0xFF, 200u);

    line.SetPositionCount(0);
    ps.Clear();
    engine.Step(1);
    EXPECT_EQ(PixelAt(-1.5f, 2), 0x000000u);
    EXPECT_EQ(PixelAt(-1.8f, 1), 0x000000u);
}

TEST_F(EffectsScene, AuthoredFieldsLoadFromSceneFiles)
{
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "fx", "components": [
        {"type": "ParticleSystem", "sortingOrder": 3, "playOnAwake": false, "main": {
            "startLifetime": [0.5, 1.5], "startColor": [1, 0.5, 0, 1], "gravityModifier": 0.5,
            "bursts": [{"time": 0, "count": 12}], "colorOverLifetimeEnabled": true,
            "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
        {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 1, 0]], "startWidth": 0.1, "endWidth": 0.05,
         "colorGradient": {"colorKeys": [{"color": [1, 1, 0, 1], "time": 0}]}}]}]})");
    auto roots = SceneFile::BuildScene(doc, "fx", *engine, engine.scene());
    auto* ps = roots.at(0)->GetComponent<ParticleSystem>();
    auto* line = roots.at(0)->GetComponent<LineRenderer>();
    ASSERT_TRUE(ps && line);
    EXPECT_FALSE(ps->isEmitting());
    // A pair in the JSON is a range, and its second number becomes the maximum.
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 1.5f);
    EXPECT_EQ(ps->main.bursts.at(0).count, 12);
    EXPECT_EQ(ps->sortingOrder, 3);
    ps->Play();
    engine.Step(1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(line->positionCount(), 2);
    // A gradient with a single key has that colour everywhere, not just at the key's time.
    EXPECT_FLOAT_EQ(line->colorGradient.Evaluate(0.5f).g, 1.0f);
}

#include "platform/effects/TrailRenderer.h"

TEST_F(EffectsScene, TrailKeepsTheLastSecondsOfPathAndFadesToItsTail)
{
    auto& o = CreateGameObject("ninja");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.2f;
    trail.startWidth = trail.endWidth = 0.6f;
    // Less than the 0.1 units moved in a frame, so each frame of the run is far enough for a new
    // point.
    trail.minVertexDistance = 0.05f;
    trail.colorGradient = Gradient::Fade(Color(1, 1, 1), 1, 1);
    for (int i = 0; i <= 20; ++i) { // 2 units right in 0.4 s
        o.transform().SetPosition({-1 + i * 0.1f, 0, 0});
        engine.Step(1);
    }
    // 0.2 s is ten frames, plus the point at the object itself.
    EXPECT_NEAR(trail.positionCount(), 11, 1) << "0.2 s of points, one a frame";
    EXPECT_NE(PixelAt(0.5f, 0), 0x000000u) << "drawn behind the object";
    // The object ends at x = 1 and covers 1 unit in 0.2 s, so the tail lies near x = 0.
    EXPECT_EQ(PixelAt(-0.5f, 0), 0x000000u) << "older than its time: gone";

    for (int i = 0; i < 20; ++i) // standing still: the tail catches up
        engine.Step(1);
    EXPECT_LE(trail.positionCount(), 2);
    o.SetActive(false);
    EXPECT_EQ(trail.positionCount(), 0);
}
