/*
 * Loads the showcase scene on a null backend, taps its button twice through injected pointer
 * events and checks the controller's count and label before and after.
 */
#include "platform/Engine.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSetup.h"
#include "platform/ui/UiShowcaseController.h"
#include "services/ServicesComponents.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestEngine;

namespace {

// The showcase scene as the program loads it: a tap on its button changes the label.
TEST(UiShowcaseScene, LoadsAndCountsTaps)
{
    TestEngine engine;
    engine->Get<RenderSystem>().SetBackend(std::make_unique<NullRenderBackend>(540, 960));
    // All four registrations come before LoadScene, because the scene's component types have to be
    // known when its objects are built.
    RegisterRenderComponents(engine->components());
    RegisterUiComponents(engine->components());
    RegisterAnimComponents(engine->components());
    RegisterServicesComponents(engine->components()); // its button labels follow the language
    engine->scenes().LoadScene("UIShowcase");
    engine.Step(2);
    auto* controller = engine->world().FindObjectOfType<UiShowcaseController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->button && controller->label);
    EXPECT_EQ(controller->label->text, UiShowcaseController::ClickText(0));
    const Vector2 centre = controller->button->GetComponent<RectTransform>()->rect().center();
    // One pixel of the 540 x 960 screen covers two canvas units, so a button centred at 540 is
    // pressed at 270.
    const Vector2 screen = centre * 0.5f; // the reference canvas at half size
    // Two taps, not one, show that the count goes on from the first; each phase has its own frame,
    // so a press is seen before its release.
    for (int i = 0; i < 2; ++i) {
        engine->input().InjectPointer(Input::PointerPhase::Down, screen);
        engine.Step();
        engine->input().InjectPointer(Input::PointerPhase::Up, screen);
        engine.Step();
    }
    EXPECT_EQ(controller->clicks, 2);
    EXPECT_EQ(controller->label->text, UiShowcaseController::ClickText(2));
}

} // namespace
