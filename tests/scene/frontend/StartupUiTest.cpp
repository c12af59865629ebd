/*
 * Checks two components of the interface in small worlds built by hand: where the title sits over
 * the camera's view, and that the interface root survives a scene load.
 */
#include "app/GameComponents.h"
#include "frontend/TitleCanvas.h"
#include "frontend/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "run/Scaling.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TitleCanvas, SizesTheViewThenSitsHighAboveItsMiddle)
{
    testing_support::TestEngine engine;
    engine->input().SetScreenSize({900, 1600}); // 16:9 portrait: half-height 7.11
    auto& rig = CreateGameObject("rig");
    auto& cam = CreateGameObject("cam", &rig.transform());
    cam.transform().SetLocalPosition({2, 0, 0}); // a shaken camera sits off the rig's centre
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.AddComponent<Scaling>();

    auto& title = CreateGameObject("title");
    title.AddComponent<TitleCanvas>();
    engine.Step();
    // The float literals matter, as 1600 / 900 in integers would be 1. With a half-height of 7.11
    // the title is expected at 1.55 * 7.11, about 11.02.
    const float half = 1600.0f / 900.0f * Scaling::orthoX;
    EXPECT_NEAR(cam.GetComponent<Camera>()->orthographicSize, half, 1e-4);
    EXPECT_NEAR(title.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(title.transform().position().y, 1.55f * half, 1e-4);
    EXPECT_NEAR(title.transform().position().z, 0, 1e-4);
}

TEST(UIManager, TheInterfaceRootOutlivesASceneLoad)
{
    testing_support::TestEngine engine;
    RegisterGameComponents(engine->components());
    CreateGameObject("UI").AddComponent<UIManager>();
    // A plain object for comparison: its loss shows that the load did clear the old scene, so UI
    // was not kept by chance.
    CreateGameObject("scenery");
    engine.Step();
    engine->scenes().LoadScene("Loading");
    engine.Step();
    EXPECT_NE(engine->world().Find("UI"), nullptr);
    EXPECT_EQ(engine->world().Find("scenery"), nullptr);
}
