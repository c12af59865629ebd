/*
 * Tests the in-run HUD against a real run of the endless scene: score, coin and best labels,
 * powerup icons, pause, the sky wheel and the backings behind the text. The first test needs no
 * engine and samples the icon's blink as a function of seconds left and clock time. The others
 * share a fixture that loads the record and the scene and finds the controller and its UI; they
 * change the player, the powerups or the time scale and, where the HUD follows frame by frame,
 * step before reading it.
 */
#include "../services/LoadedRecord.h"
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/ActivePowerupIndicator.h"
#include "run/DayNight.h"
#include "run/GameController.h"
#include "run/GameUI.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

TEST(PowerupIndicator, OpaqueUntilFiveSecondsLeftThenBlinking)
{
    float lowest6 = 1, lowest4 = 1, highest4 = 0;
    // Walks the clock in frames over 5 s. A rise and fall takes at most 2.4 s, so at least two
    // whole waves are sampled.
    for (float now = 0; now < 5; now += 1.0f / 60) {
        lowest6 = std::min(lowest6, ActivePowerupIndicator::BlinkAlpha(6, now));
        lowest4 = std::min(lowest4, ActivePowerupIndicator::BlinkAlpha(4, now));
        highest4 = std::max(highest4, ActivePowerupIndicator::BlinkAlpha(4, now));
    }
    EXPECT_EQ(lowest6, 1.0f);
    EXPECT_LT(lowest4, 0.05f);
    EXPECT_EQ(highest4, 1.0f);
    // The wave's length shrinks from 1.2 at 5 s left to 0.8 at the end: its rise takes that long.
    EXPECT_NEAR(ActivePowerupIndicator::BlinkAlpha(0, 0.4f), 0.4f, 1e-5);
    // The wave rises with the clock up to its length and then falls back: with a length of 0.8, a
    // clock of 1.2 gives 1.6 - 1.2 = 0.4, the same as 0.4 on the way up.
    EXPECT_NEAR(ActivePowerupIndicator::BlinkAlpha(0, 1.2f), 0.4f, 1e-5);
    EXPECT_NEAR(ActivePowerupIndicator::BlinkAlpha(5, 0.9f), 0.9f, 1e-5);
}

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameComponents(engine->components());
        services_testing::LoadRecord(engine);
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        game = engine->world().FindObjectOfType<GameController>();
        ui = engine->world().FindObjectOfType<GameUI>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(game && ui && game->Player());
    }

    // The path starts at the UI's own transform and goes down by slashes, as in "Coins/Count".
    GameObject& Hud(const char* path) { return ui->transform().Find(path)->gameObject(); }
    ActivePowerupIndicator& Indicator(const char* name) { return *Hud(name).GetComponent<ActivePowerupIndicator>(); }

    testing_support::TestEngine engine;
    GameController* game = nullptr;
    GameUI* ui = nullptr;
};

TEST_F(HudFixture, ShowsTheRunsScoreCoinsAndTheSavedBest)
{
    game->Play(GameMode::ENDLESS);
    engine.Step(10);
    PlayerController& p = *game->Player();
    // The parts of the score are set directly and the label is compared with Score(), so the test
    // does not depend on the formula.
    p.Height = 10;
    p.Kills = 2;
    p.CurrencyCollected = 7;
    game->Highscore = 4321;
    engine.Step();
    EXPECT_EQ(Hud("Score").GetComponent<Text>()->text, std::to_string(p.Score()));
    EXPECT_EQ(Hud("Coins/Count").GetComponent<Text>()->text, "7");
    EXPECT_EQ(Hud("Best").GetComponent<Text>()->text, "4321");

    ui->ShowCurrencyContainer(false);
    EXPECT_FALSE(Hud("Coins").activeSelf());
    ui->ShowCurrencyContainer(true);
    EXPECT_TRUE(Hud("Coins").activeSelf());
}

TEST_F(HudFixture, AnIconShowsOnlyItsOwnPowerupAndBlinksNearTheEnd)
{
    PowerupManager& powerups = *game->Player()->Powerups();
    EXPECT_FALSE(Hud("TripleJumpIndicator").activeSelf());
    powerups.AddPowerup(PowerupEnum::TRIPLE_JUMP, 10.0f, true);
    // Read without a step in between: adding the powerup shows its icon at once.
    EXPECT_TRUE(Hud("TripleJumpIndicator").activeSelf());
    EXPECT_FALSE(Hud("ShurikensIndicator").activeSelf());

    auto alpha = [&] { return Hud("TripleJumpIndicator").GetComponent<Image>()->color.a; };
    float lowest = 1;
    for (int i = 0; i < 60; ++i, engine.Step()) // 10 s to 9 s left
        lowest = std::min(lowest, alpha());
    EXPECT_EQ(lowest, 1.0f);
    // 9 s less 6 s leaves 3 s, inside the last five seconds in which the icon blinks. The lowest
    // alpha is still 1 from the first loop, so any drop comes from here.
    engine.Step(6 * 60); // 3 s left
    for (int i = 0; i < 60; ++i, engine.Step())
        lowest = std::min(lowest, alpha());
    EXPECT_LT(lowest, 0.2f);

    // The loops and steps now add up to 12 s, past the powerup's 10 s.
    engine.Step(4 * 60);
    EXPECT_FALSE(Hud("TripleJumpIndicator").activeSelf());
}

TEST_F(HudFixture, ANewPlayerHandsItsPowerupsToTheIcons)
{
    PowerupManager* first = game->Player()->Powerups();
    EXPECT_EQ(Indicator("ShurikensIndicator").GetPowerupManager(), first);
    game->Play(GameMode::ENDLESS);
    game->Play(GameMode::ENDLESS); // the second one rebuilds the world and the player
    engine.Step();
    EXPECT_NE(game->Player()->Powerups(), first);
    EXPECT_EQ(Indicator("ShurikensIndicator").GetPowerupManager(), game->Player()->Powerups());
}

TEST_F(HudFixture, PauseRestoresTheTimeScaleThatWasInForce)
{
    // 0.3 and 0.1 are slow-motion scales: a pause taken during an aim must not come back at full
    // speed.
    for (float before : {1.0f, 0.3f, 0.1f}) {
        engine->time().SetTimeScale(before);
        game->OnPauseButtonClicked();
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
        EXPECT_TRUE(game->isPaused);
        game->OnPauseButtonClicked();
        EXPECT_FLOAT_EQ(engine->time().timeScale(), before);
        EXPECT_FALSE(game->isPaused);
    }
}

TEST_F(HudFixture, TheSkyWheelTurnsInTheScreensPlaneAndKeepsSunAndMoonUpright)
{
    Transform& wheel = *engine->world().FindObjectOfType<DayNight>()->transform().parent()->Find("SkyWheel");
    const float wheelBefore = wheel.localEulerAngles().z;
    const float sunBefore = wheel.Find("sun")->localEulerAngles().z;
    engine.Step(60); // 1.2 degrees a second at the default speed
    // 60 frames are one second. The wheel turns by -1.2 degrees and the sun by +1.2 within it, so
    // the two cancel out and the sun stays upright.
    EXPECT_NEAR(wheel.localEulerAngles().z - wheelBefore, -1.2f, 1e-3);
    EXPECT_NEAR(wheel.Find("sun")->localEulerAngles().z - sunBefore, 1.2f, 1e-3);
    EXPECT_NEAR(wheel.Find("sun")->rotationZ(), wheel.Find("moon")->rotationZ(), 1e-3);
}

TEST_F(HudFixture, TheScoreBestScoreAndCoinLabelsSitOnABackingDrawnUnderThem)
{
    engine.Step();
    // The HUD draws its tree depth first: what comes earlier in that walk is drawn under.
    std::vector<const Transform*> drawOrder;
    // A lambda cannot call itself by name, so it is passed in as its own first argument; the
    // recursion also needs the return type spelled out.
    const auto walk = [&](const auto& self, const Transform& t) -> void {
        drawOrder.push_back(&t);
        for (const Transform* child : t.children())
            self(self, *child);
    };
    walk(walk, ui->transform());
    const auto drawnAt = [&](const Transform& t) { return std::find(drawOrder.begin(), drawOrder.end(), &t); };

    std::vector<const RectTransform*> backings;
    for (const Image* image : ui->gameObject().GetComponentsInChildren<Image>(true))
        if (image->sprite.path() == "UI/hud_backing")
            backings.push_back(image->GetComponent<RectTransform>());
    ASSERT_EQ(backings.size(), 2u);
    for (const char* label : {"Score", "Best", "BestLabel", "Coins/Count"}) {
        SCOPED_TRACE(label);
        const RectTransform* text = Hud(label).GetComponent<RectTransform>();
        const Vector2 middle = text->rect().center();
        const auto under = std::find_if(backings.begin(), backings.end(), [&](const RectTransform* b) {
            // A backing counts if it holds the middle of the text and is at least 80% as tall: a
            // text 50 high needs one of 40 or more. Two backings serve the four labels.
            return b->rect().Contains(middle) && b->rect().height >= text->rect().height * 0.8f;
        });
        ASSERT_NE(under, backings.end());
        // Both iterators point into the same walk, so the smaller one is drawn earlier and lies
        // under the other.
        EXPECT_LT(drawnAt((*under)->transform()), drawnAt(text->transform()));
    }
}
