/*
 * Runs the real endless scene with monkey mods equipped and checks how a companion monkey leaps
 * between the shaft's walls, collects, kills and waits for the character. StartRun fills the save
 * record, loads the scene and starts play; a test then fetches the live monkey through the static
 * handles in EquippedMods. StartAndLand makes the first leap and brings the character level,
 * because a monkey stays in its jump until then. After that an object placed in the sensor sets
 * off the next leap. The last test needs no run and drives the start marker manager alone.
 */
#include "app/GameComponents.h"
#include "combat/MonkeyCompanionController.h"
#include "combat/MonkeyCompanionStartPositionManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/EquippedMods.h"
#include "run/GameController.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using Mod = EquippableModType;
using Point = MonkeyCompanionController::Point;

namespace {

class Monkeys : public ::testing::Test {
protected:
    // Component types are registered before any scene or template is loaded, and a fresh save
    // record keeps mods equipped by an earlier test out of this one.
    Monkeys()
    {
        RegisterGameComponents(engine->components());
        record().CreateNewDefaultDataStore();
    }
    static SaveState& record() { return DataManager::instance().saveState; }

    PlayerController& StartRun(std::initializer_list<Mod> mods, GameMode mode = GameMode::ENDLESS)
    {
        // Each mod is put in the inventory before it is equipped, and all of this happens before
        // the scene loads, so the run begins with the mods already in the record.
        for (Mod m : mods) {
            record().AddModToInventory(m);
            record().EquipMod(m);
        }
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        game = engine->world().FindObjectOfType<GameController>();
        game->Play(mode);
        engine.Step(10);
        return *game->Player();
    }
    // The handle is read anew on each call, so a monkey that has been destroyed gives null here
    // instead of a stale pointer. Tests use that null to prove a monkey is absent.
    static MonkeyCompanionController* Live(const Handle<GameObject>& instance)
    {
        GameObject* o = instance.get();
        return o ? o->GetComponent<MonkeyCompanionController>() : nullptr;
    }
    float MonkeyX(MonkeyCompanionController& m) { return m.monkey->transform().position().x; }
    // Steps while watching that the monkey stays between the shaft's walls.
    void StepWithin(MonkeyCompanionController& m, int frames)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The shaft is
        // centred on x = 0, so a limit of 3 on the absolute value covers both walls.
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            ASSERT_LE(std::abs(MonkeyX(m)), 3.0f) << "frame " << i;
        }
    }
    // The first leap, then the character catches up (the rig starts above it), so the monkey
    // is free to leap again.
    void StartAndLand(PlayerController& p, MonkeyCompanionController& m)
    {
        // The jump flag must be up right after the call, before any frame has run. The 80 frames
        // that follow give the first leap time to leave the START point.
        p.EquippedMods()->StartMonkeys();
        EXPECT_TRUE(m.monkeying);
        StepWithin(m, 80);
        ASSERT_NE(m.currentPoint, Point::START);
        // A kinematic body is not pulled down by gravity, so the character stays at the height set
        // next while the monkey finishes its jump.
        if (auto* body = p.GetComponent<Rigidbody2D>())
            body->SetBodyType(RigidbodyType2D::Kinematic);
        p.transform().SetPosition({0, m.monkey->transform().position().y + 0.5f, 0});
        StepWithin(m, 3);
        ASSERT_FALSE(m.Jumping());
    }
    // Puts a template in the monkey's sensor, on its way across the shaft.
    GameObject* PlaceInSensor(MonkeyCompanionController& m, const char* templatePath)
    {
        // Half the monkey's x at the same height lies between its wall and the middle of the
        // shaft: a monkey at x = 2 gets the object at x = 1, a monkey at -2 gets it at -1.
        const Vector3 at{MonkeyX(m) * 0.5f, m.monkey->transform().position().y, 0};
        return Instantiate(templatePath, at);
    }

    testing_support::TestEngine engine;
    GameController* game = nullptr;
};

} // namespace

TEST_F(Monkeys, TheCollectorLeapsAtACoinInItsSensorAndCollectsItForThePlayer)
{
    PlayerController& p = StartRun({Mod::MONKEY_COLLECTOR});
    MonkeyCompanionController* m = Live(EquippedMods::monkeyCollectorInstance);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Player.get(), &p);
    EXPECT_FALSE(m->monkeyCollider->enabled()) << "no pickups before the first leap";
    StartAndLand(p, *m);
    EXPECT_FALSE(m->monkeyCollider->enabled());
    // The landing point is remembered so that the loop below can tell when the monkey has reached
    // another one.
    const Point from = m->currentPoint;

    const int coinsBefore = p.CurrencyCollected;
    Handle<GameObject> coin = PlaceInSensor(*m, "Collectables/Coin");
    engine.Step(2);
    ASSERT_TRUE(m->Jumping()) << "the coin in the sensor starts a leap";
    // The second coin goes in once the leap is already under way, which is why the final count is
    // checked as at least one more and not as an exact number.
    PlaceInSensor(*m, "Collectables/Coin");
    engine.Step(2);
    // Waits out the pause before the leap, then watches the body collider during it.
    bool colliderDuringLeap = false;
    // Stops at the landing or after 80 frames. The collider is sampled after every frame and the
    // results are joined with or, since it is on for just part of that time and is off again by
    // the end.
    for (int i = 0; i < 80 && m->currentPoint == from; ++i) {
        engine.Step();
        colliderDuringLeap |= m->monkeyCollider->enabled();
        ASSERT_LE(std::abs(MonkeyX(*m)), 3.0f);
    }
    EXPECT_TRUE(colliderDuringLeap);
    EXPECT_NE(m->currentPoint, from) << "it landed on the other wall";
    EXPECT_FALSE(m->monkeyCollider->enabled());
    EXPECT_FALSE(coin) << "the coin it passed is gone";
    EXPECT_GE(p.CurrencyCollected, coinsBefore + 1) << "and counted for the player";
}

TEST_F(Monkeys, TheAttackerKillsAnEnemyOnItsLeapForThePlayer)
{
    PlayerController& p = StartRun({Mod::MONKEY_ATTACKER});
    MonkeyCompanionController* m = Live(EquippedMods::monkeyAttackerInstance);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Live(EquippedMods::monkeyCollectorInstance), nullptr);
    StartAndLand(p, *m);
    // The kill time is taken before the enemy exists, so a strictly later value afterwards can
    // only come from a kill made during these 60 frames.
    const float lastKill = p.killController->LastKillTime();
    Handle<GameObject> enemy = PlaceInSensor(*m, "Enemies/Enemy");
    StepWithin(*m, 60);
    EXPECT_FALSE(enemy);
    EXPECT_GT(p.killController->LastKillTime(), lastKill) << "the kill is the player's";
}

TEST_F(Monkeys, TheCollectorStaysHomeInALevelAndUnequippingRemovesTheAttacker)
{
    PlayerController& p = StartRun({Mod::MONKEY_COLLECTOR, Mod::MONKEY_ATTACKER});
    // The character set up for a level.
    game->CurrentGameMode = GameMode::LEVEL;
    // The run was started as endless, so the mods are initialized again after the mode changes;
    // one frame later the collector is gone and the attacker is still there.
    p.EquippedMods()->Initialize(p);
    engine.Step();
    EXPECT_EQ(Live(EquippedMods::monkeyCollectorInstance), nullptr);
    ASSERT_NE(Live(EquippedMods::monkeyAttackerInstance), nullptr);
    record().UnequipMod(Mod::MONKEY_ATTACKER);
    engine.Step();
    EXPECT_EQ(Live(EquippedMods::monkeyAttackerInstance), nullptr);
}

TEST_F(Monkeys, AfterALeapTheMonkeyWaitsForThePlayerBeforeClimbing)
{
    PlayerController& p = StartRun({Mod::MONKEY_COLLECTOR});
    MonkeyCompanionController* m = Live(EquippedMods::monkeyCollectorInstance);
    ASSERT_NE(m, nullptr);
    // StartAndLand is not used here because it lifts the character to the monkey, which would end
    // the very wait this test looks at.
    p.EquippedMods()->StartMonkeys();
    engine.Step(80);
    // The rig starts 4 above the character, so the leap's task waits until the character is up.
    EXPECT_TRUE(m->Jumping());
    const float y = m->transform().position().y;
    engine.Step(30);
    EXPECT_FLOAT_EQ(m->transform().position().y, y) << "no climbing while it waits";
    // A lift of 6 is more than the head start of 4, so the character passes the waiting monkey and
    // the jump can end within two frames.
    p.transform().SetPosition(p.transform().position() + Vector3{0, 6, 0});
    engine.Step(2);
    EXPECT_FALSE(m->Jumping());
}

TEST_F(Monkeys, TwoMonkeysNeverShareAStartMarker)
{
    auto& managerObject = CreateGameObject("Markers");
    managerObject.SetActive(false);
    auto& a = CreateGameObject("A", &managerObject.transform());
    auto& b = CreateGameObject("B", &managerObject.transform());
    // The marker list is filled while the object is inactive, so it is complete by the time the
    // manager is switched on.
    managerObject.AddComponent<MonkeyCompanionStartPositionManager>().positions = {&a, &b};
    managerObject.SetActive(true);
    engine.Step();
    GameObject* first = MonkeyCompanionStartPositionManager::GetRandomStartPosition({});
    GameObject* second = MonkeyCompanionStartPositionManager::GetRandomStartPosition({});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Both markers are taken by now, so this call has to return an object that is neither of them.
    GameObject* third = MonkeyCompanionStartPositionManager::GetRandomStartPosition({1, 2, 0});
    EXPECT_NE(third, first);
    EXPECT_NE(third, second) << "out of markers: a default one beside the character";
    // Only a marker from the list can be released; the default one gives false. With the first
    // marker the only free one again, the next random pick has a single possible result.
    EXPECT_TRUE(MonkeyCompanionStartPositionManager::ReleasePosition(first));
    EXPECT_FALSE(MonkeyCompanionStartPositionManager::ReleasePosition(third));
    EXPECT_EQ(MonkeyCompanionStartPositionManager::GetRandomStartPosition({}), first);
}
