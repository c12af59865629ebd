/*
 * Loads the two gallery scenes without a visible window and counts what stands in them. The
 * fixture sets up rendering and registers the component types first, because a scene can only
 * build components that are known. The tests then step the engine and collect renderers and labels
 * from the active scene, so a missing sprite, effect or name shows up as a wrong count.
 */
#include "economy/RegisterEconomyComponents.h"
#include "platform/Engine.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

struct Gallery : ::testing::Test {
    // The engine member is already built when this body runs, although it is declared last.
    Gallery()
    {
        engine::RenderOptions options;
        options.headless = true;
        options.windowSize = SDL_Point{540, 960};
        engine::SetUpRendering(*engine, options);
        engine::RegisterRenderComponents(engine->components());
        engine::RegisterUiComponents(engine->components());
        engine::RegisterPhysicsComponents(engine->components());
        engine::RegisterAnimComponents(engine->components());
        RegisterEconomyComponents(engine->components());
    }

    // Walks down from each root of the active scene, so root order decides which element is at the
    // front of the result.
    template <typename T> std::vector<T*> All()
    {
        std::vector<T*> out;
        for (engine::GameObject* root : engine->scenes().activeScene()->rootObjects())
            for (T* c : root->GetComponentsInChildren<T>())
                out.push_back(c);
        return out;
    }

    std::vector<std::string> Labels()
    {
        std::vector<std::string> out;
        for (engine::Text* t : All<engine::Text>())
            out.push_back(t->text);
        return out;
    }

    testing_support::TestEngine engine;
};

} // namespace

TEST_F(Gallery, SkinGalleryStandsEverySkinWithItsName)
{
    // Started before the scene loads, so that a message logged during loading is caught.
    testing_support::LogCapture log;
    engine->scenes().LoadScene("SkinGallery");
    engine.Step(2);
    std::vector<engine::SpriteRenderer*> ninjas = All<engine::SpriteRenderer>();
    ASSERT_EQ(ninjas.size(), 50u);
    for (engine::SpriteRenderer* r : ninjas)
        EXPECT_TRUE(r->sprite) << r->gameObject().name();
    std::vector<std::string> labels = Labels();
    ASSERT_EQ(labels.size(), 51u); // the title and one name a skin
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Cyber Ninja"), labels.end());
    EXPECT_FALSE(log.AnyContaining("no sprite"));
}

TEST_F(Gallery, GearGalleryDressesTheDefaultNinjaInEveryAccessoryAndEffect)
{
    engine->scenes().LoadScene("GearGallery");
    engine.Step(10);
    // 51 ninjas and the 21 accessories they wear.
    EXPECT_EQ(All<engine::SpriteRenderer>().size(), 51u + 21u);
    // Each effect brings its boost and its trail, and the line in its colours.
    EXPECT_EQ(All<engine::ParticleSystem>().size(), 60u);
    // Half the number of particle systems: 30 effects with one line and two systems each.
    std::vector<engine::LineRenderer*> lines = All<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front()->colorGradient.colorKeys[0].color, engine::Color(0.15f, 0.9f, 1.0f));
    std::vector<std::string> labels = Labels();
    // The title and 51 names, one for each of the 21 accessories and 30 effects.
    EXPECT_EQ(labels.size(), 52u);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Chains"), labels.end());
}
