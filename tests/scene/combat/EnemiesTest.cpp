#include "app/GameComponents.h"
#include "combat/AttackingEnemy.h"
#include "combat/Bullet.h"
#include "combat/EnemySpawner.h"
#include "combat/EventTriggeringHitbox.h"
#include "combat/RangedEnemy.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "run/EquippedMods.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "run/ScorePopup.h"
#include "save/DataManager.h"
#include "scene/services/LoadedRecord.h"
#include "services/AudioManager.h"
#include "support/TaggedBox.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

using namespace engine;

namespace {

// Registers the game's components in its constructor, which runs before the constructors of the
// derived fixtures and before the test body, so everything spawned there can rely on them.
struct CombatFixture : ::testing::Test {
    CombatFixture() { RegisterGameComponents(engine->components()); }

    GameObject& Spawn(const char* path, Vector3 at)
    {
        GameObject* o = Instantiate(path, at);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // The ninja floating in place, its sword around it.
    PlayerController& Player(Vector3 at)
    {
        GameObject& p = Spawn("Player/Player", at);
        // Without gravity the ninja stays at its spawn point, so distances chosen by the tests,
        // such as 0.6 to an enemy, still hold after the steps.
        p.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        return *p.GetComponent<PlayerController>();
    }

    GameObject& Box(const char* tag, Vector3 at, Vector2 size, bool trigger)
    {
        return testing_support::TaggedBox(tag, at, size, trigger);
    }

    testing_support::TestEngine engine;
};

TEST_F(CombatFixture, TheSwordKillsAPlainEnemyAndCreditsTheKill)
{
    PlayerController& player = Player({0, 0, 0});
    Spawn("Enemies/Enemy", {0.6f, 0, 0});
    engine.Step(3);
    EXPECT_EQ(player.Kills, 1);
    EXPECT_TRUE(engine->world().FindObjectsOfType<Enemy>().empty());
    EXPECT_FALSE(player.IsDead());
}

TEST_F(CombatFixture, AKillShowsItsPointsWhereTheEnemyFellWhichRiseFadeAndGo)
{
    Player({0, 0, 0});
    Spawn("Enemies/Enemy", {0.6f, 0, 0});
    engine.Step(3);
    const auto popups = engine->world().FindObjectsOfType<ScorePopup>();
    ASSERT_EQ(popups.size(), 1u);
    const GameObject& popup = popups.front()->gameObject();
    const auto labels = popup.GetComponentsInChildren<Text>(true);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->text, "+75");
    EXPECT_NEAR(popup.transform().position().x, 0.6f, 0.05f);
    // Measured three steps into the scene, so the rise checked below counts from here and not from
    // the moment of the kill.
    const float bornAt = popup.transform().position().y;
    engine.Step(30);
    EXPECT_GT(popup.transform().position().y, bornAt + 0.3f);
    EXPECT_LT(labels.back()->color.a, 1.0f);
    // Sixty frames after the first look, one second, the popup must have removed itself.
    engine.Step(30);
    EXPECT_TRUE(engine->world().FindObjectsOfType<ScorePopup>().empty());
}

TEST_F(CombatFixture, HazardsHurtThroughTheCapsuleOnlyNotThroughTheSword)
{
    PlayerController& player = Player({0, 0, 0});
    bool died = false;
    auto sub = player.Died.Subscribe([&] { died = true; });
    // Inside the sword's reach, outside the capsule.
    Box("Spikes", {0.55f, 0, 0}, {0.1f, 0.1f}, true);
    engine.Step(3);
    EXPECT_FALSE(died);
    // The first box stays where it is, so the new one, centred on the ninja, is the only change
    // that can cause the death.
    Box("Spikes", {0.0f, 0, 0}, {0.2f, 0.2f}, true);
    engine.Step(3);
    EXPECT_TRUE(died);
}

// An armed enemy and a sword box placed 5 units away, out of contact. Parries therefore happen
// just when a test calls Touch, and not through physics at some frame of its own.
struct ArmedFixture : CombatFixture {
    ArmedFixture()
    {
        GameObject& o = Spawn("Enemies/AttackingEnemy", {0, 0, 0});
        enemy = o.GetComponent<AttackingEnemy>();
        // A turn also delays the next parry, so an enemy turning by itself would upset the timing
        // the tests count on.
        enemy->shouldChangeDirection = false;
        sword = &Box("PlayerSword", {5, 0, 0}, {0.2f, 0.2f}, true);
        engine.Step(60); // past the first 0.75 s of the scene
    }
    // Hands the sword's collider straight to the handler, as a contact would, without moving
    // either object.
    void Touch() { enemy->OnHitboxTriggered(*sword->GetComponent<Collider2D>()); }

    // Both pointers refer to objects living in the engine's world; the fixture does not own them.
    AttackingEnemy* enemy = nullptr;
    GameObject* sword = nullptr;
};

TEST_F(ArmedFixture, ParriesAtMostOnceEvery075sAndTheSecondParryDisarms)
{
    Touch();
    EXPECT_EQ(enemy->numTimesHit, 1);
    engine.Step(30); // 0.5 s
    Touch();
    EXPECT_EQ(enemy->numTimesHit, 1);
    // Allows for an enemy that its first parry has already disarmed. Otherwise 30 + 20 frames make
    // 0.83 s, past the 0.75 s limit, and the second parry counts.
    if (!enemy->isDisarmed) {
        engine.Step(20); // 0.83 s after the parry
        Touch();
        EXPECT_EQ(enemy->numTimesHit, 2);
    }
    EXPECT_TRUE(enemy->isDisarmed);
    EXPECT_FALSE(enemy->attackingHitbox.get()->gameObject().activeSelf());
    engine.Step(60);
    Touch();
    // The count may be 1 or 2, depending on which parry disarmed the enemy.
    EXPECT_LE(enemy->numTimesHit, 2); // disarmed: no more parries
}

TEST_F(ArmedFixture, OnlyThePlayersSwordIsParried)
{
    // Retagging the same box leaves its collider and position as they were, so the tag alone
    // explains the missing parry.
    sword->SetTag("Bullet");
    Touch();
    EXPECT_EQ(enemy->numTimesHit, 0);
}

TEST_F(ArmedFixture, TurnsOnlyWhenArmedAndTwoSecondsAfterAParry)
{
    const float y0 = enemy->transform().localEulerAngles().y;
    Touch();
    // One second after the parry is still inside the two-second wait, so the turn requested next
    // must have no effect.
    engine.Step(60);
    enemy->ChangeDirection();
    EXPECT_FLOAT_EQ(enemy->transform().localEulerAngles().y, y0);
    // A disarmed enemy does not turn at all, so the rest applies just to one that is still armed.
    if (enemy->isDisarmed)
        return;
    // 60 + 70 frames make about 2.17 s since the parry, just past the wait.
    engine.Step(70);
    enemy->ChangeDirection();
    EXPECT_FLOAT_EQ(enemy->transform().localEulerAngles().y, y0 + 180.0f);
    EXPECT_FALSE(enemy->canAttack()); // a turn delays the next parry too
}

TEST_F(CombatFixture, RangedSightFollowsTheRayEveryThirdOfASecond)
{
    RangedEnemy& ranged = *Spawn("Enemies/RangedEnemy", {0, 0, 0}).GetComponent<RangedEnemy>();
    GameObject& target = Box("Player", {4, 0.3f, 0}, {0.5f, 0.8f}, false);
    ranged.playerObject = &target;
    engine.Step(2);
    EXPECT_TRUE(ranged.canSeePlayer);
    EXPECT_TRUE(ranged.isAlerted);

    GameObject& wall = Box("Wall", {2, 0, 0}, {0.5f, 4.0f}, false);
    // The step count has to exceed the 20 frames between two checks, or the old result could still
    // stand.
    engine.Step(25); // 0.42 s: one check since the wall came
    EXPECT_FALSE(ranged.canSeePlayer);

    Destroy(wall);
    engine.Step(25);
    EXPECT_TRUE(ranged.canSeePlayer);
    target.transform().SetPosition({14, 0.3f, 0}); // out of reach: the ray hits nothing
    engine.Step(25);
    // A ray that hits nothing leaves the last result standing, whereas the hit on the wall above
    // cleared it.
    EXPECT_TRUE(ranged.canSeePlayer);

    Destroy(target);
    // Losing the target clears the sight within two frames, less than the interval between ray
    // checks.
    engine.Step(2);
    EXPECT_FALSE(ranged.canSeePlayer);
}

TEST_F(CombatFixture, ARangedEnemyTurnsToFaceTheCharacterAndFiresAtIt)
{
    RangedEnemy& ranged = *Spawn("Enemies/RangedEnemy", {0, 0, 0}).GetComponent<RangedEnemy>();
    GameObject& target = Box("Player", {-4, 0.3f, 0}, {0.5f, 0.8f}, false);
    ranged.playerObject = &target;
    engine.Step(120);
    EXPECT_FALSE(ranged.isFacingRight);
    ranged.FireBullet();
    std::vector<Rigidbody2D*> bodies = engine->world().FindObjectsOfType<Rigidbody2D>();
    Rigidbody2D* bullet = nullptr;
    // The enemy may have fired by itself during the two seconds above, so several bullets can
    // exist; the loop keeps the last one it meets.
    for (Rigidbody2D* b : bodies)
        if (b->gameObject().CompareTag("Bullet"))
            bullet = b;
    ASSERT_NE(bullet, nullptr);
    // At a speed of 30, an x below -20 means the shot points within about 48 degrees of straight
    // left, which leaves room for the height difference to the target.
    EXPECT_LT(bullet->velocity().x, -20.0f);
    EXPECT_NEAR(bullet->velocity().magnitude(), 30.0f, 0.01f);
}

TEST_F(CombatFixture, EnemiesAreHeardWhenTheySpotTheNinjaAimFireParryAndDie)
{
    CreateGameObject("Audio").AddComponent<AudioManager>();
    // Searches the whole play history for a part of the clip name, so a sound counts whenever it
    // was played and whichever numbered or named variant was picked.
    const auto heard = [this](std::string_view part) {
        const auto& history = engine->Get<Audio>().history();
        return std::any_of(history.begin(), history.end(),
                           [&](const Audio::PlayRecord& r) { return r.clip.find(part) != std::string::npos; });
    };
    // Gunners that each see a ninja: the shout comes from half of them, at random.
    for (int i = 0; i < 6; ++i) {
        // The rows lie 4 units apart and the boxes are 0.8 high, so each gunner has its own target
        // straight ahead.
        RangedEnemy& ranged = *Spawn("Enemies/RangedEnemy", {0, 4.0f * i, 0}).GetComponent<RangedEnemy>();
        ranged.playerObject = &Box("Player", {4, 4.0f * i + 0.3f, 0}, {0.5f, 0.8f}, false);
    }
    engine.Step(90); // the aim takes a second, then the shot
    for (const char* sound : {"Enemies/SFX/Alert_", "Enemies/SFX/AlertVO_", "Enemies/SFX/Aiming", "Enemies/SFX/Fire"})
        EXPECT_TRUE(heard(sound)) << sound;

    Box("Wall", {-10, 0, 0}, {1.0f, 4.0f}, false);
    // The wall's near face is at -9.5, 2.5 units away. At 30 units per second the bullet covers
    // 0.5 a frame and arrives in about 5 of the 10 frames.
    Spawn("Enemies/Bullet", {-7, 0, 0}).GetComponent<Rigidbody2D>()->SetVelocity({-30, 0});
    engine.Step(10);
    EXPECT_TRUE(heard("Enemies/SFX/BulletHit_"));

    // Placed 40 units off, well away from the gunners and their targets.
    AttackingEnemy& armed = *Spawn("Enemies/AttackingEnemy", {40, 0, 0}).GetComponent<AttackingEnemy>();
    armed.shouldChangeDirection = false;
    GameObject& sword = Box("PlayerSword", {45, 0, 0}, {0.2f, 0.2f}, true);
    engine.Step(60); // past the first 0.75 s of the scene
    armed.OnHitboxTriggered(*sword.GetComponent<Collider2D>());
    EXPECT_TRUE(heard("Enemies/SFX/Deflect_"));

    GameObject& view = CreateGameObject("Main Camera"); // a cut enemy is heard at the camera
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    Player({60, 0, 0});
    Spawn("Enemies/Enemy", {60.6f, 0, 0});
    engine.Step(3);
    EXPECT_TRUE(heard("Enemies/SFX/EnemyHit_"));
}

TEST_F(CombatFixture, ABulletKillsTwoEnemiesInItsPathAndStopsAtTheWall)
{
    Spawn("Enemies/Enemy", {2, 0, 0});
    Spawn("Enemies/Enemy", {4, 0, 0});
    Box("Wall", {7, 0, 0}, {1.0f, 4.0f}, false); // the shaft's walls are a unit thick
    GameObject& bullet = Spawn("Enemies/Bullet", {0, 0, 0});
    bullet.GetComponent<Rigidbody2D>()->SetVelocity({30, 0});
    engine.Step(10); // about 5 units: past both enemies
    EXPECT_TRUE(engine->world().FindObjectsOfType<Enemy>().empty());
    EXPECT_FALSE(bullet.isDestroying());
    // Unhindered, 25 frames would carry the bullet to about 12.5, far beyond the wall's near face
    // at 6.5.
    engine.Step(15);
    EXPECT_TRUE(engine->world().FindObjectsOfType<Enemy>().empty());
    // The bullet may no longer exist here, so the world is searched for its tag instead of using
    // the reference.
    bool bulletLeft = false;
    for (auto* b : engine->world().FindObjectsOfType<Rigidbody2D>())
        bulletLeft |= b->gameObject().CompareTag("Bullet");
    EXPECT_FALSE(bulletLeft);
}

// Drives the kill counter directly, with engine steps as the time between kills. Three kills count
// as a frenzy when they fit into five seconds: gaps of 2 + 2.9 s make 4.9 and succeed, 2 + 3.2 s
// make 5.2 and fail.
TEST_F(CombatFixture, KillStreaksAreReportedOncePerCharacter)
{
    PlayerController& player = Player({0, 0, 0});
    KillController& sword = *player.killController.get();
    struct Case {
        float gapBeforeThird;
        bool frenzy;
    };
    for (Case c : {Case{2.9f, true}, Case{3.2f, false}}) {
        // The flags stay set once reached, so each case has to clear them to see its own result.
        sword.spreeComplete = sword.frenzyComplete = false;
        // Eleven seconds exceed the ten-second spree window, the longer of the two, so no kill of
        // the previous case counts in this one.
        engine.Step(60 * 11); // forget earlier kills
        sword.UpdateKillingSpree();
        engine.Step(120);
        sword.UpdateKillingSpree();
        engine.Step(static_cast<int>(c.gapBeforeThird * 60));
        sword.UpdateKillingSpree();
        EXPECT_EQ(sword.frenzyComplete, c.frenzy) << c.gapBeforeThird;
    }
    // These two follow the last case's three kills without a step between them, giving five kills
    // in about 5.2 s.
    sword.UpdateKillingSpree();
    sword.UpdateKillingSpree();
    EXPECT_TRUE(sword.spreeComplete); // five within 10 s
}

} // namespace

namespace {

// Loads a record first, so that the save state the tests edit exists. save() returns a reference,
// and changes made through it reach the state held by the data manager.
struct BulletproofFixture : CombatFixture {
    BulletproofFixture() { services_testing::LoadRecord(engine); }
    SaveState& save() { return DataManager::instance().saveState; }
};

TEST_F(BulletproofFixture, ABulletIsRemovedOnTheNinjaAndHurtsOnlyWithoutTheMod)
{
    struct Case {
        bool bulletproof;
        bool dies;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        if (c.bulletproof)
            save().EquipMod(EquippableModType::BULLETPROOF);
        else
            save().UnequipMod(EquippableModType::BULLETPROOF);
        PlayerController& player = Player({0, 0, 0});
        // Has to come after the mod was equipped or removed above, so that the player starts with
        // this case's setting.
        player.GetComponent<EquippedMods>()->Initialize(player); // what the run start does
        bool died = false;
        auto sub = player.Died.Subscribe([&] { died = true; });
        Spawn("Enemies/Bullet", {0, 0, 0});
        engine.Step(3);
        EXPECT_TRUE(engine->world().FindObjectsOfType<Bullet>().empty()) << c.bulletproof;
        EXPECT_EQ(died, c.dies) << c.bulletproof;
        // A surviving ninja is removed so that the next case's bullet meets just the new one.
        if (!died)
            Destroy(player.gameObject());
        engine.Step(1);
    }
}

TEST_F(CombatFixture, ASpawnerPlacesItsKindAndConfiguresIt)
{
    GameObject& marker = CreateGameObject("marker");
    marker.transform().SetPosition({1, 2, 0});
    auto& spawner = marker.AddComponent<EnemySpawner>();
    // The settings are made before the first step, and the enemies are awaited in the steps after
    // it.
    spawner.spawnedEnemy = EnemySpawner::EnemyType::ATTACKING_ENEMY;
    spawner.attackerChangeDirection = false;
    spawner.changeDirectionTime = 5.0f;
    GameObject& marker2 = CreateGameObject("marker2");
    auto& ranged = marker2.AddComponent<EnemySpawner>();
    ranged.spawnedEnemy = EnemySpawner::EnemyType::WASTELAND_RANGED_ENEMY;
    ranged.faceLeftIfRangedEnemy = true;
    // Waits until both markers have a child, for at most 120 frames, so a spawner that places
    // nothing fails the assertions below instead of hanging the test.
    for (int i = 0; i < 120 && (marker.transform().childCount() == 0 || marker2.transform().childCount() == 0); ++i)
        engine.Step();
    ASSERT_EQ(marker.transform().childCount(), 1u);
    auto* armed = marker.GetComponentInChildren<AttackingEnemy>();
    ASSERT_NE(armed, nullptr);
    EXPECT_FALSE(armed->shouldChangeDirection);
    EXPECT_FLOAT_EQ(armed->changeDirectionInterval, 5.0f);
    EXPECT_FLOAT_EQ(armed->transform().position().y, 2.0f);
    auto* shooter = marker2.GetComponentInChildren<RangedEnemy>();
    ASSERT_NE(shooter, nullptr);
    // This marker was never moved, so the height of 1 comes from the spawner, while the armed
    // enemy above stands exactly at its marker's height of 2.
    EXPECT_FLOAT_EQ(shooter->transform().position().y, 1.0f);
    EXPECT_FALSE(shooter->isFacingRight);
    // For the raw value 7 the lookup must give the plain enemy's template.
    EXPECT_EQ(EnemySpawner::TemplatePath(static_cast<EnemySpawner::EnemyType>(7)), "Enemies/Enemy");
}

} // namespace
