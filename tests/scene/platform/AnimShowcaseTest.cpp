/*
 * Runs an animated spinner template for two seconds at sixty frames a second and checks both its
 * counters and its pixels. Render and animation components are registered, and a software backend
 * installed, before the template is instantiated. The counters are read from the showcase
 * component after the last frame, and the picture straight from the backend's surface.
 */
#include "platform/Engine.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/anim/SpinnerShowcase.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using testing_support::TestEngine;

// The piece the UI showcase drops in: after two seconds it has turned, pulsed and burst, and
// what it draws is on the frame.
TEST(AnimShowcase, SpinnerTemplateTurnsPulsesBurstsAndBobs)
{
    TestEngine engine(1.0 / 60);
    RegisterRenderComponents(engine->components());
    RegisterAnimComponents(engine->components());
    auto software = SdlRenderBackend::CreateSoftware(108, 192);
    // Taken before the backend is moved into the render system, since the local pointer is empty
    // afterwards. The surface stays valid as long as the render system keeps that backend.
    SDL_Surface* surface = software->surface();
    engine->Get<RenderSystem>().SetBackend(std::move(software));
    auto& cam = CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 2;
    camera.backgroundColor = Color::black();

    GameObject* spinner = Instantiate("Showcase/AnimatedSpinner", Vector3{0, 0, 0});
    ASSERT_TRUE(spinner);
    auto* show = spinner->GetComponent<SpinnerShowcase>();
    ASSERT_TRUE(show);

    float highest = 0;
    int mostSparks = 0;
    // The sparks and the bob come and go, so their peaks are recorded on each frame; the last
    // frame alone could miss both.
    for (int i = 0; i < 120; ++i) {
        engine.Step(1);
        highest = std::max(highest, spinner->transform().localPosition().y);
        mostSparks = std::max(mostSparks, show->sparks->particleCount());
    }
    EXPECT_GE(show->spins(), 4) << "a 0.5 s turn, pulses in between";
    EXPECT_GE(show->pulses(), 1);
    EXPECT_GT(mostSparks, 20) << "the pulse's burst";
    EXPECT_GT(highest, 0.2f) << "the bob tween";

    // A screenshot is written only when the variable is set; getenv returns null otherwise.
    if (const char* out = std::getenv("QUOR_SHOWCASE_SHOT"))
        engine->Get<RenderSystem>().SaveScreenshot(out);
    // Something besides the black background is on the frame.
    int lit = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b;
            // The pitch is the length of a row in bytes and may exceed the width times four, so
            // the row is found in bytes before the pointer is read as 32-bit pixels.
            SDL_GetRGB(
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x],
                surface->format, &r, &g, &b);
            lit += (r | g | b) != 0;
        }
    // About one percent of the 108 x 192 = 20736 pixels, so a few stray ones do not pass for a
    // spinner.
    EXPECT_GT(lit, 200);
}
