/*
 * Draws small scenes and checks what reaches the render backend. The fixture supplies an engine, a
 * main camera and a backend that records draw calls, so its tests read textures, corners and
 * tints; one of them swaps in a software surface to read a pixel and a saved picture. After a
 * Step, draws() holds that frame's calls, so a test changes the scene, steps and reads again. The
 * tests outside the fixture look at setup choices and layer settings on an engine of their own.
 */
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

// A sprite of w x h pixels at 100 pixels a unit with its own texture (so draws can be told apart).
std::shared_ptr<const Sprite> MakeSprite(int w, int h, float pivotX = 0.5f, float pivotY = 0.5f)
{
    auto s = std::make_shared<Sprite>();
    // No picture stands behind this texture: the tests compare its address only.
    s->texture = std::make_shared<Texture>(nullptr, w, h);
    s->rect = {0, 0, w, h};
    s->pivotX = pivotX;
    s->pivotY = pivotY;
    return s;
}

class RenderScene : public ::testing::Test {
protected:
    RenderScene()
    {
        auto backend = std::make_unique<NullRenderBackend>(540, 960);
        // Taken before the move, which leaves backend empty. The render system owns the object
        // from then on, so this pointer is not to be used once another backend is set.
        null = backend.get();
        null->SetRecording(true);
        engine->Get<RenderSystem>().SetBackend(std::move(backend));
        auto& cam = CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        // Half the height of the view: 16 units over 960 pixels make 60 pixels a unit, so 540
        // pixels show 9 units across.
        camera->orthographicSize = 8;
    }

    SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<const Sprite> sprite, Vector3 position = {})
    {
        auto& o = CreateGameObject(name);
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = SpriteRef(std::move(sprite));
        return r;
    }

    // Declared first, so it is ready when the constructor body uses it. The two pointers below own
    // nothing.
    TestEngine engine;
    NullRenderBackend* null = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderScene, CameraConvertsBetweenScreenAndWorldAndFollowsTheAspectRatio)
{
    camera->transform().SetPosition({2, 10, -10});
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    // 960 pixels cover 16 units: 60 pixels a unit; the screen's centre is the camera's position.
    const Vector3 centre = camera->ScreenToWorldPoint({270, 480, 10});
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 10);
    EXPECT_FLOAT_EQ(centre.z, 0);
    // Screen points count from the lower left corner, which lies half of 9 units left of the
    // camera and half of 16 below it.
    const Vector3 corner = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(corner.x, 2 - 4.5f);
    EXPECT_FLOAT_EQ(corner.y, 10 - 8);
    // One unit right of and above the camera is 60 pixels from the centre: 270 + 60 and 480 + 60.
    const Vector3 back = camera->WorldToScreenPoint({3, 11, 0});
    EXPECT_FLOAT_EQ(back.x, 330);
    EXPECT_FLOAT_EQ(back.y, 540);
    // A wider window sees more world sideways at the same orthographic size.
    null->Resize(960, 960);
    // 960 pixels at 60 a unit are 16 units across, so the left edge now lies 8 from the camera.
    EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({0, 0, 0}).x, 2 - 8);
}

TEST_F(RenderScene, SpritesDrawByLayerOrderAndDepth)
{
    // The renderers are created in another order than the expected one, so drawing in creation
    // order would fail.
    auto back = MakeSprite(10, 10), front = MakeSprite(10, 10), middle = MakeSprite(10, 10), far = MakeSprite(10, 10);
    auto& f = AddSprite("front", front);
    f.sortingLayerName = "Foreground";
    auto& m1 = AddSprite("middle", middle, {0, 0, 0});
    m1.sortingOrder = 3;
    auto& b = AddSprite("back", back);
    b.sortingLayerName = "Background";
    // The highest order of all, yet this one draws first, because the layer is compared before the
    // order.
    b.sortingOrder = 100;
    auto& d = AddSprite("far", far, {0, 0, 5}); // same layer and order as middle, farther away
    d.sortingOrder = 3;
    engine.Step();
    ASSERT_EQ(null->draws().size(), 4u);
    EXPECT_EQ(null->draws()[0].texture, back->texture.get());
    EXPECT_EQ(null->draws()[1].texture, far->texture.get());
    EXPECT_EQ(null->draws()[2].texture, middle->texture.get());
    EXPECT_EQ(null->draws()[3].texture, front->texture.get());

    f.gameObject().SetActive(false);
    m1.SetEnabled(false);
    engine.Step();
    // Only back and far are left. Two draws and not six also show that the list starts afresh with
    // each frame.
    EXPECT_EQ(null->draws().size(), 2u) << "inactive and disabled renderers draw nothing";
}

TEST_F(RenderScene, SpritesFollowTheParentChainTintAndMirror)
{
    camera->orthographicSize = 4.8f; // 100 pixels a unit
    auto sprite = MakeSprite(100, 50, 0, 0);
    auto& parent = CreateGameObject("rig");
    parent.transform().SetPosition({1, 1, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& r = AddSprite("art", sprite);
    // With false the art keeps its local position, so its pivot lands on the rig at (1, 1) and the
    // rig's scale doubles it.
    r.transform().SetParent(&parent.transform(), false);
    r.color = Color(1, 0.5f, 0, 0.25f);
    engine.Step();
    ASSERT_EQ(null->draws().size(), 1u);
    // A copy, since the next step replaces the list.
    auto d = null->draws()[0];
    // Drawn corners count y downward from the top, so world (1, 1) is at 270 + 100 and 480 - 100.
    EXPECT_FLOAT_EQ(d.dest.corners[3].x, 370); // bottom-left at the pivot: world (1, 1)
    EXPECT_FLOAT_EQ(d.dest.corners[3].y, 380);
    // Corner 1 is the upper right one, at world (3, 2): 270 + 300 and 480 - 200.
    EXPECT_FLOAT_EQ(d.dest.corners[1].x, 570); // 1 x 0.5 units, doubled
    EXPECT_FLOAT_EQ(d.dest.corners[1].y, 280);
    // Tints are rounded to the nearest byte: 0.5 * 255 = 127.5 gives 128, and 0.25 * 255 = 63.75
    // gives 64.
    EXPECT_EQ(d.tint.g, 128);
    EXPECT_EQ(d.tint.a, 64);

    // A y rotation of 180 on the parent mirrors the art about its pivot, like a negative scale.
    parent.transform().SetLocalEulerAngles({0, 180, 0});
    engine.Step();
    d = null->draws()[0];
    // The 2 units now run left from x = 1 to x = -1, which is 270 - 100. The tolerance allows for
    // rounding in the rotation.
    EXPECT_NEAR(d.dest.corners[1].x, 170, 1e-3);
    EXPECT_TRUE(r.transform().IsMirrored());
    r.flipX = true; // mirrored twice: facing right again
    engine.Step();
    EXPECT_NEAR(null->draws()[0].dest.corners[1].x, 570, 1e-3);
}

TEST_F(RenderScene, SpritesLoadByPathAndCameraClearsWithItsBackground)
{
    testing_support::TempDir dir;
    auto software = SdlRenderBackend::CreateSoftware(54, 96);
    SdlRenderBackend* raw = software.get();
    engine->Get<RenderSystem>().SetBackend(std::move(software));
    camera->backgroundColor = Color(0, 0, 1, 1);
    auto& o = CreateGameObject("missing");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = SpriteRef("No/Such/Sprite");
    // In place before the step, because the path is looked up while the frame runs and not when
    // the reference is made.
    testing_support::LogCapture log;
    engine.Step();
    EXPECT_TRUE(log.Contains("[SpriteLibrary] no sprite at \"No/Such/Sprite\""));
    // The mask keeps the three colour bytes and drops the top one, leaving pure blue in the
    // lowest.
    EXPECT_EQ(static_cast<Uint32*>(raw->surface()->pixels)[0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_FALSE(r.sprite);
    const auto file = (dir / "shot.png").string();
    EXPECT_TRUE(engine->Get<RenderSystem>().SaveScreenshot(file));
    SDL_Surface* png = IMG_Load(file.c_str());
    // Stops the test before png is read if the picture could not be loaded.
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 54);
    SDL_FreeSurface(png);
}

TEST(RenderSetup, HeadlessPicksSoftwareOnlyForScreenshotsAndRegistersComponents)
{
    TestEngine engine;
    RenderOptions options;
    options.headless = true;
    options.windowSize = SDL_Point{300, 400};
    EXPECT_TRUE(SetUpRendering(*engine, options));
    EXPECT_STREQ(engine->Get<RenderSystem>().backend().name(), "null");
    EXPECT_EQ(engine->input().screenSize().x, 300);
    options.screenshot = "unused.png";
    // The second setup on the same engine replaces the backend: still headless, but a screenshot
    // needs real pixels.
    EXPECT_TRUE(SetUpRendering(*engine, options));
    EXPECT_STREQ(engine->Get<RenderSystem>().backend().name(), "software");
    RegisterRenderComponents(engine->components());
    EXPECT_TRUE(engine->components().Has("SpriteRenderer"));
    EXPECT_TRUE(engine->components().Has("Camera"));
}

} // namespace

namespace {

// The screen flash: a component's OnGUI fills the screen over the world; outside the GUI pass the
// same call draws nothing.
struct Flash : ComponentOf<Flash> {
    void Update() override { engine().Get<RenderSystem>().gui().FillScreen(Color::red()); }
    void OnGUI() override { engine().Get<RenderSystem>().gui().FillScreen(Color(1, 1, 1, 0.5f)); }
};

TEST_F(RenderScene, GuiPassDrawsOverTheWorld)
{
    AddSprite("world", MakeSprite(10, 10));
    CreateGameObject("flash").AddComponent<Flash>();
    engine.Step();
    // The sprite and the white flash. The red fill asked for in Update would make it three.
    ASSERT_EQ(null->draws().size(), 2u);
    EXPECT_NE(null->draws()[0].texture, nullptr);
    EXPECT_EQ(null->draws()[1].texture, nullptr);
    EXPECT_EQ(null->draws()[1].tint.a, 128);
    EXPECT_FLOAT_EQ(null->draws()[1].dest.corners[2].x, 540);
    EXPECT_FALSE(engine->Get<RenderSystem>().inGuiPass());
}

TEST(RenderSettings, SortingLayersComeFromTheRenderSettings)
{
    TestEngine engine;
    const auto& layers = engine->Get<RenderSystem>().sortingLayers();
    // A lower order draws first, as the layer test above shows with Background and Foreground.
    EXPECT_LT(layers.Order("Foreground"), layers.Order("Effects"));
    EXPECT_LT(layers.Order("Background"), layers.Order("Default"));
}

} // namespace
