/*
 * Checks what equipped mods do to a run: modifier values, permanent powerups, bullets, the
 * character's size, and also the poses it takes on surfaces. StartRun equips the mods in the
 * shared save record, loads the scene and starts play, since the player takes up its mods when it
 * is created. Later changes go through the record or straight to EquippedMods. Contacts are mostly
 * built by hand and passed to the player's collision methods, so that a test chooses the tag and
 * the normal.
 */
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/EquippedMods.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "save/DataManager.h"
#include "shared/Tags.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using Mod = EquippableModType;

namespace {

constexpr int FAT_NINJA_ID = 107;

struct GearRun : ::testing::Test {
    GearRun()
    {
        RegisterGameComponents(engine->components());
        // The record belongs to a singleton that outlives the fixture; without this reset, mods
        // equipped by one test would still be on in the next.
        record().CreateNewDefaultDataStore();
    }

    static SaveState& record() { return DataManager::instance().saveState; }

    // The home scene with the given mods equipped before the player is created, and the run started.
    PlayerController& StartRun(std::initializer_list<Mod> mods)
    {
        for (Mod m : mods)
            record().EquipMod(m);
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        game = engine->world().FindObjectOfType<GameController>();
        game->Play(GameMode::ENDLESS);
        // Ten frames are about 0.17 s, past the 0.1 s wait.
        engine.Step(10); // the run goes live after 0.1 s
        PlayerController* p = game->Player();
        EXPECT_NE(p, nullptr);
        EXPECT_TRUE(p->hasGameStarted);
        return *p;
    }

    Vector3 SpawnPoint() { return engine->world().FindWithTag(Tags::PLAYER_SPAWN_POINT)->transform().position(); }

    testing_support::TestEngine engine;
    GameController* game = nullptr;
};

} // namespace

TEST_F(GearRun, EachModifierHasItsValueOnlyWhileEquipped)
{
    PlayerController& p = StartRun({});
    EquippedMods& mods = *p.EquippedMods();
    struct Case {
        std::vector<std::int32_t> equipped;
        float spawnChance, duration, camera;
        int coinValue;
    };
    const auto id = [](Mod m) { return static_cast<std::int32_t>(m); };
    for (const Case& c : {Case{{}, 1.0f, 1.0f, 1.0f, 1}, Case{{id(Mod::BETTER_POWERUPS)}, 1.5f, 3.0f, 1.0f, 1},
                          Case{{id(Mod::SLOWER_CAMERA)}, 1.0f, 1.0f, 0.8f, 1},
                          Case{{id(Mod::DOUBLE_COINS), id(Mod::SLOWER_CAMERA)}, 1.0f, 1.0f, 0.8f, 2}}) {
        // Each call replaces the whole list. The third case shows it: duration is back at 1.0
        // after the 3.0 that BETTER_POWERUPS gave in the second.
        mods.OnEquippedModsUpdated(EquippableModList{c.equipped});
        EXPECT_FLOAT_EQ(mods.PowerupSpawnChanceModifier(), c.spawnChance);
        EXPECT_FLOAT_EQ(mods.PowerupDurationModifier(), c.duration);
        EXPECT_FLOAT_EQ(mods.CameraSpeedModifier(), c.camera);
        EXPECT_EQ(mods.CoinValue(), c.coinValue);
    }
    // A slow ninja's camera is already slower: the mod takes less off.
    record().EquipCosmeticItem(FAT_NINJA_ID);
    // The last case's list, with SLOWER_CAMERA in it, is still in force, so the skin alone turns
    // 0.8 into 0.9.
    EXPECT_FLOAT_EQ(mods.CameraSpeedModifier(), 0.9f);
}

TEST_F(GearRun, PermaPowerupsAreOnFromTheStartAndNeverRunOut)
{
    PlayerController& p = StartRun({Mod::PERMA_POWERUP_TRIPLEJUMP, Mod::PERMA_POWERUP_SUPERSLOWMO});
    EXPECT_EQ(p.maxJumps, 3);
    EXPECT_FLOAT_EQ(p.slowMoTimescale, PlayerController::SLOW_MO_TIMESCALE_POWERUP);
    // A powerup whose mod was not equipped stays off.
    EXPECT_FALSE(p.Powerups()->IsActive(PowerupEnum::SHURIKENS));
    engine.Step(60 * 90);     // longer than any pickup lasts, even with better powerups
    ASSERT_FALSE(p.IsDead()); // the camera waits for the first launch
    EXPECT_TRUE(p.Powerups()->IsActive(PowerupEnum::TRIPLE_JUMP));
    EXPECT_TRUE(p.Powerups()->IsActive(PowerupEnum::SUPER_SLOW_MO));
}

TEST_F(GearRun, BulletsAreRemovedAndHarmlessOnlyWithBulletproof)
{
    for (bool bulletproof : {true, false}) {
        // StartRun only adds mods, so without this reset BULLETPROOF would still be equipped in
        // the second pass.
        record().CreateNewDefaultDataStore();
        PlayerController& p = bulletproof ? StartRun({Mod::BULLETPROOF}) : StartRun({});
        // With no extra life to spend, an unprotected hit kills at once and IsDead can be read
        // without stepping.
        p.bonusLives = 0;
        auto& bullet = CreateGameObject("Bullet");
        bullet.SetTag(Tags::BULLET);
        auto& collider = bullet.AddComponent<CircleCollider2D>();
        p.OnTriggerEnter2D(collider);
        EXPECT_TRUE(bullet.isDestroying());
        EXPECT_EQ(p.IsDead(), !bulletproof);
    }
}

TEST_F(GearRun, MiniNinjaIsSmallerAndGoesBackBelowTheSpawnPointWhenTheModsChange)
{
    PlayerController& p = StartRun({Mod::MINI_NINJA});
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(p.transform().localScale().y, 0.8f);

    // Moved off its place first, so that the return to the spawn point can be seen. No frame is
    // stepped before the checks: the change of mods itself resizes and moves the player.
    p.transform().Translate({1, 2, 0});
    record().UnequipMod(Mod::MINI_NINJA);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 1.0f);
    EXPECT_NEAR(Vector3::Distance(p.transform().position(), SpawnPoint()), 0.0f, 1e-5);

    p.transform().Translate({1, 2, 0});
    record().EquipMod(Mod::MINI_NINJA);
    EXPECT_FLOAT_EQ(p.transform().localScale().z, 0.8f);
    // The small character is put 0.07 lower than the full-size one.
    EXPECT_NEAR(Vector3::Distance(p.transform().position(), SpawnPoint() + Vector3{0, -0.07f, 0}), 0.0f, 1e-5);
}

TEST_F(GearRun, TheNinjaPosesForEverySurfaceItLandsOn)
{
    PlayerController& p = StartRun({});
    Animator* animator = p.characterAnimator.get();
    ASSERT_NE(animator, nullptr);
    engine.Step(30);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    auto& wall = CreateGameObject("Wall");
    wall.SetTag(Tags::WALL);
    // The normal points from the surface to the character: {-1, 0} means a wall on its right,
    // hence "ClingRight". The tag is a wall's in all four cases, so the normal alone picks the
    // pose.
    const auto touch = [&](Vector2 normal) {
        Collision2D contact;
        contact.gameObject = &wall;
        contact.contacts.push_back(ContactPoint2D{{}, normal});
        p.OnCollisionEnter2D(contact);
    };
    // In the open, away from the shaft's own surfaces, resting on a floor.
    p.transform().Translate({0, 4, 0});
    touch({0, 1});
    struct Case {
        Vector2 normal;
        const char* pose;
    };
    for (Case c :
         {Case{{-1, 0}, "ClingRight"}, Case{{1, 0}, "ClingLeft"}, Case{{0, -1}, "Hang"}, Case{{0, 1}, "Idle"}}) {
        p.Deflect(); // off the surface: airborne again
        engine.Step(2);
        EXPECT_EQ(animator->currentStateName(), "Fly");
        touch(c.normal);
        engine.Step(30); // a floor landing passes through its landing frame to idling
        EXPECT_EQ(animator->currentStateName(), c.pose) << c.normal.x << "," << c.normal.y;
        EXPECT_TRUE(animator->GetBool("Land 0"));
    }
}
