// The developers' panel: there only with --dev, its mission validation and its coin floor.
#include "frontend/DebugMenu.h"
#include "frontend/Dropdown.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "save/DataManager.h"

#include "LoadedRecord.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// Loads a record first, as the coin test changes a balance in it. Build then makes a fresh panel
// for each call.
class DebugPanel : public ::testing::Test {
protected:
    DebugPanel() { services_testing::LoadRecord(engine); }

    // Builds the menu with three mission lists; `dev` says whether this is a development build.
    DebugMenu* Build(bool dev)
    {
        // Set before the menu component is added, because the menu decides by this flag whether it
        // may stay.
        const_cast<engine::EngineConfig&>(engine->config()).developmentBuild = dev;
        auto& root = engine::CreateGameObject("Debug Menu");
        auto& panel = engine::CreateGameObject("Panel", &root.transform());
        auto list = [&](const char* name) {
            auto& object = engine::CreateGameObject(name, &panel.transform());
            object.AddComponent<engine::Image>();
            object.AddComponent<engine::Button>();
            auto& dropdown = object.AddComponent<Dropdown>();
            // Four options for three lists, so there is always a free one to move to; their values
            // run from 0 to 3.
            dropdown.SetOptions({"one", "two", "three", "four"});
            return &dropdown;
        };
        a = list("A");
        b = list("B");
        c = list("C");
        // The fields are filled after the component is added, so a test has to step once before it
        // uses the menu.
        auto& menu = root.AddComponent<DebugMenu>();
        menu.debugMenu = &panel;
        menu.missionDropdownA = a;
        menu.missionDropdownB = b;
        menu.missionDropdownC = c;
        return &menu;
    }

    testing_support::TestEngine engine;
    Dropdown *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(DebugPanel, IsGoneOutsideDevelopmentBuilds)
{
    // A Handle turns null when its object is destroyed; the plain pointer from Build would be left
    // dangling after the step.
    engine::Handle<DebugMenu> menu = Build(false);
    engine.Step();
    EXPECT_EQ(menu.get(), nullptr);

    engine::Handle<DebugMenu> devMenu = Build(true);
    engine.Step();
    EXPECT_NE(devMenu.get(), nullptr);
}

TEST_F(DebugPanel, TheSameMissionTwiceMarksTheFirstPairRed)
{
    DebugMenu& menu = *Build(true);
    engine.Step();
    const engine::Color red{1.0f, 0.35f, 0.35f, 1.0f};
    // Set without notifying, so nothing is validated until the call below. The values 2, 1, 2 make
    // A and C the equal pair, and B between them must stay white.
    a->SetValueWithoutNotify(2);
    b->SetValueWithoutNotify(1);
    c->SetValueWithoutNotify(2);
    EXPECT_FALSE(menu.ValidateMissions());
    EXPECT_EQ(a->color(), red);
    EXPECT_EQ(b->color(), engine::Color::white());
    EXPECT_EQ(c->color(), red);

    testing_support::LogCapture log;
    menu.SetMissions();
    EXPECT_TRUE(log.Contains("[DebugMenu] The same mission is chosen twice, missions not set"));

    // Moves C from 2 to 3, which leaves 2, 1 and 3, all different. The red goes without a call to
    // ValidateMissions, because this change does notify.
    c->Next(); // a choice re-validates at once
    EXPECT_EQ(a->color(), engine::Color::white());
    EXPECT_EQ(c->color(), engine::Color::white());
}

TEST_F(DebugPanel, ChangeCurrencyNeverGoesBelowZero)
{
    auto& state = DataManager::instance().saveState;
    const struct {
        int balance, amount, expected;
    } cases[] = {{200, -500, 0}, {200, 300, 500}, {200, -200, 0}, {0, 25, 25}};
    // Inside the loop `c` is the case and hides the fixture's dropdown of the same name. 200 - 500
    // would be -300 and is held at 0, while 200 - 200 reaches 0 exactly. ChangeCurrency is static,
    // so no panel is built.
    for (const auto& c : cases) {
        state.SetCurrencyBalance(c.balance);
        DebugMenu::ChangeCurrency(c.amount);
        EXPECT_EQ(state.CurrencyBalance(), c.expected) << c.balance << " " << c.amount;
    }
}

} // namespace
