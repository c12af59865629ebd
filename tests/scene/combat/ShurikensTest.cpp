/*
 * Throws blades and grenades in a real engine and checks their flight, what they break on, whom
 * they kill, who gets the credit and what is heard. ShurikenFixture sets up a lone ninja without a
 * scene, and its Throw helper points the controller at a template and fires one blade; mission
 * events report each death's kill type into a shared list. ThrowingRun instead plays the endless
 * scene and launches the ninja with pointer input, to show when a volley is thrown at all. Most
 * results appear only after the engine has been stepped, at 60 frames a second.
 */
#include "app/GameComponents.h"
#include "combat/Enemy.h"
#include "combat/Shuriken.h"
#include "combat/ShurikenController.h"
#include "combat/ShurikenGrenade.h"
#include "missions/framework/MissionController.h"
#include "missions/framework/MissionEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/CameraShake.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "save/DataManager.h"
#include "services/AudioManager.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

using namespace engine;
using Tallowby::Missions::DeathType;
using Tallowby::Missions::MissionController;
using Tallowby::Missions::MissionEvent_EnemyDied;
using Tallowby::Missions::MissionEventBase;
using Tallowby::Missions::MissionSaveData;

namespace {

// A ninja floating far from the action (its sword reaches nothing), its shuriken thrower switched
// on, and a mission controller that lists the kill type of every enemy death reported.
struct ShurikenFixture : ::testing::Test {
    ShurikenFixture()
        : missions(missionData,
                   {.preTriggerCallback =
                        [this](MissionEventBase& e) {
                            // The callback receives every kind of mission event, so the kind is
                            // checked before the cast; the cast itself checks nothing.
                            if (e.Kind() == MissionEvent_EnemyDied::KIND)
                                deaths.push_back(static_cast<MissionEvent_EnemyDied&>(e).KillType);
                        }},
                   {})
    {
        // The component types have to be known before the player template is instantiated, since
        // the template is built from them.
        RegisterGameComponents(engine->components());
        GameObject* p = Instantiate("Player/Player", Vector3{0, -40, 0});
        // Without gravity the ninja stays at y = -40 for the whole test and never falls into or
        // away from anything.
        p->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        player = p->GetComponent<PlayerController>();
        player->shurikenController->SetActive(true);
        controller = player->shurikenController->GetComponent<ShurikenController>();
        engine.Step();
    }

    // The controller moved to `at`, throwing one blade of `templatePath` along `direction`.
    Shuriken& Throw(const char* templatePath, Vector3 at, Vector3 direction)
    {
        // The controller throws copies of whatever its shuriken field points to, so swapping in
        // another template's component selects the kind of blade.
        controller->shuriken = engine->resources().LoadTemplate(templatePath)->GetComponent<Shuriken>();
        controller->transform().SetPosition(at);
        // The number of blades before the throw is the index of the new one: with two in the air,
        // the new blade is at index 2. This relies on the search listing objects in order of
        // creation. If nothing was thrown, at() throws instead of handing back a wrong blade.
        const std::size_t before = Thrown().size();
        controller->FireShurikenAtDirection(direction, *player);
        return *Thrown().at(before);
    }

    std::vector<Shuriken*> Thrown() { return engine->world().FindObjectsOfType<Shuriken>(); }
    // The cast to a reference throws if the template does not hold a grenade, so a test cannot go
    // on with a plain blade by mistake.
    ShurikenGrenade& Grenade(Vector3 at, Vector3 direction = {0, 1, 0})
    {
        return dynamic_cast<ShurikenGrenade&>(Throw("Projectiles/Shuriken_Nuke", at, direction));
    }

    Enemy& EnemyAt(Vector3 at) { return *Instantiate("Enemies/Enemy", at)->GetComponent<Enemy>(); }
    int EnemiesLeft() { return static_cast<int>(engine->world().FindObjectsOfType<Enemy>().size()); }
    // A blast is counted by the camera shake effect it leaves in the world, which is there as soon
    // as Explode returns.
    int Blasts() { return static_cast<int>(engine->world().FindObjectsOfType<CameraShakeEffect>().size()); }

    // The box is 1 wide and 6 high around its centre: at (3, 0) it covers x from 2.5 to 3.5 and y
    // from -3 to 3. Blades recognise it by its tag.
    GameObject& Wall(Vector3 at)
    {
        GameObject& o = CreateGameObject("Wall");
        o.SetTag("Wall");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>().SetSize({1.0f, 6.0f});
        return o;
    }

    // The engine is declared first, so it is built before the mission controller and destroyed
    // after it.
    testing_support::TestEngine engine;
    MissionSaveData missionData;
    MissionController missions;
    std::vector<DeathType> deaths;
    PlayerController* player = nullptr;
    ShurikenController* controller = nullptr;
};

TEST_F(ShurikenFixture, EachPatternThrowsItsDirectionsInOrderAllAtTheSameSpeed)
{
    // The diagonals are unit vectors too, as 0.5 + 0.5 = 1. At speed 15 a diagonal blade moves
    // about 10.6 along each axis, so it is no faster than a straight one.
    const float d = std::sqrt(0.5f);
    struct Case {
        ShurikenFireStrategy strategy;
        std::vector<Vector2> directions;
    };
    const Case cases[] = {
        {ShurikenFireStrategy::FIRE_COMPASS, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}},
        {ShurikenFireStrategy::FIRE_8, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {d, d}, {-d, d}, {d, -d}, {-d, -d}}},
        {ShurikenFireStrategy::FIRE_3UP, {{0, 1}, {d, d}, {-d, d}}},
    };
    for (const Case& c : cases) {
        // The last pattern's blades are removed and a frame is run before the next volley;
        // otherwise they would be counted with it and shift the index that pairs each blade with
        // its direction.
        for (Shuriken* s : Thrown())
            Destroy(s->gameObject());
        engine.Step();
        controller->Fire(c.strategy, *player);
        const std::vector<Shuriken*> thrown = Thrown();
        ASSERT_EQ(thrown.size(), c.directions.size()) << static_cast<int>(c.strategy);
        for (std::size_t i = 0; i < thrown.size(); ++i) {
            const Vector2 v = thrown[i]->GetComponent<Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.x, c.directions[i].x * 15.0f, 1e-4f) << i;
            EXPECT_NEAR(v.y, c.directions[i].y * 15.0f, 1e-4f) << i;
            EXPECT_EQ(thrown[i]->FiredBy.get(), player);
            EXPECT_EQ(thrown[i]->transform().position().xy(), controller->transform().position().xy());
        }
    }
}

TEST_F(ShurikenFixture, AnUnknownPatternIsAnErrorAndThrowsNothing)
{
    // The capture has to exist before the call so that it receives the message.
    testing_support::LogCapture log;
    controller->Fire(static_cast<ShurikenFireStrategy>(7), *player);
    EXPECT_TRUE(log.Contains("ShurikenFireStrategy not found: 7"));
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ShurikenFixture, ABladeIsTurnedCounterClockwiseFromUpTowardItsFlight)
{
    struct Case {
        Vector3 direction;
        float angle;
    };
    // Angles run from 0 up to 360 and are never negative: right is 270, not -90, and up-right is
    // 360 - 45 = 315. The thrown blade must carry the same angle that the static function
    // computes.
    for (Case c : {Case{{0, 1, 0}, 0}, Case{{-1, 0, 0}, 90}, Case{{0, -1, 0}, 180}, Case{{1, 0, 0}, 270},
                   Case{{1, 1, 0}, 315}, Case{{-1, -1, 0}, 135}}) {
        EXPECT_NEAR(Shuriken::CalculateShurikenAngle({0, 1, 0}, c.direction), c.angle, 1e-3f) << c.angle;
        Shuriken& s = Throw("Projectiles/Shuriken", {0, 0, 0}, c.direction);
        EXPECT_NEAR(s.transform().localEulerAngles().z, c.angle, 1e-3f) << c.angle;
    }
}

TEST_F(ShurikenFixture, ABladeSpinsByFramesAndGrowsBySeconds)
{
    Shuriken& s = Throw("Projectiles/Shuriken", {0, 0, 0}, {0, 1, 0});
    s.scaleRate = 0.6f;
    // Three frames turn the blade by 60 degrees, which is 20 per frame. Growth goes by time
    // instead: 3 frames are 0.05 seconds, and 0.6 times that brings the scale to 1.03.
    engine.Step(3);
    EXPECT_NEAR(s.transform().localEulerAngles().z, 60.0f, 1e-3f);
    EXPECT_NEAR(s.transform().localScale().x, 1.0f + 0.6f * 3 / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.transform().localScale().y, s.transform().localScale().x);
}

TEST_F(ShurikenFixture, WallsBreakAPlainBladeButAGrenadeFliesOn)
{
    Wall({3, 0, 0});
    // A handle turns empty when its object is destroyed, so it can still be tested after the blade
    // has broken; a plain reference could not. At 15 units a second, 20 frames would carry the
    // blade 5 units, past the wall's near face at 2.5.
    Handle<GameObject> blade = &Throw("Projectiles/Shuriken", {0, 0, 0}, {1, 0, 0}).gameObject();
    engine.Step(20); // a third of a second: well into the wall
    EXPECT_FALSE(blade);

    ShurikenGrenade& grenade = Grenade({0, 0, 0}, {1, 0, 0});
    engine.Step(60); // six units at its speed: through the wall and beyond
    // The count is asserted first because the reference below is valid only while the grenade
    // exists. The wall ends at x = 3.5, so a position beyond 4 means it came out on the far side.
    ASSERT_EQ(Thrown().size(), 1u);
    EXPECT_GT(grenade.transform().position().x, 4.0f);
    EXPECT_FALSE(grenade.exploded);
}

TEST_F(ShurikenFixture, BladesAreHeardWhereTheyStrikeAndGrenadesWhereTheyBurst)
{
    // This fixture loads no scene, so the audio manager is added by hand.
    CreateGameObject("Audio").AddComponent<AudioManager>();
    const auto heard = [this](std::string_view part) {
        // The history keeps all clips played so far in the test, so each check looks for a part of
        // a path that the other strikes do not share.
        const auto& history = engine->Get<Audio>().history();
        return std::any_of(history.begin(), history.end(),
                           [&](const Audio::PlayRecord& r) { return r.clip.find(part) != std::string::npos; });
    };
    Wall({3, 0, 0});
    Throw("Projectiles/Shuriken", {0, 0, 0}, {1, 0, 0});
    engine.Step(20);
    EXPECT_TRUE(heard("Projectiles/SFX/ShurikenWallHit"));
    // At y = 10 the blade passes well above the wall's top at 3, so the enemy is the only thing it
    // can strike.
    Throw("Projectiles/Shuriken", {0, 10, 0}, {1, 0, 0});
    EnemyAt({3, 10, 0});
    engine.Step(20);
    EXPECT_TRUE(heard("Projectiles/SFX/ShurikenEnemyHit"));
    Grenade({0, 20, 0}).Explode();
    engine.Step(2);
    EXPECT_TRUE(heard("Projectiles/SFX/GrenadeExplode"));
}

TEST_F(ShurikenFixture, ABladeKillsTheEnemyItHitsCreditingTheThrowerWhileItLives)
{
    // The pass with the living thrower has to come first, because the second one destroys the
    // player for good.
    for (bool throwerAlive : {true, false}) {
        deaths.clear();
        const int killsBefore = player->Kills;
        // Thrown before the enemies stand there: the contact is told to the blade first.
        Throw("Projectiles/Shuriken", {0, 0, 0}, {1, 0, 0});
        EnemyAt({3, 0, 0});
        EnemyAt({5, 0, 0}); // behind the first: the blade breaks before it
        if (!throwerAlive) {
            // The thrower goes while its blade is already in flight, so the blade meets the enemy
            // with nobody left to credit.
            Destroy(player->gameObject());
            engine.Step();
        }
        engine.Step(30);
        EXPECT_EQ(EnemiesLeft(), 1) << throwerAlive;
        EXPECT_TRUE(Thrown().empty()) << throwerAlive;
        // The mission event must carry the shuriken kill type in both passes, whether or not a
        // thrower is there to be credited.
        EXPECT_EQ(deaths, std::vector<DeathType>{DeathType::SHURIKEN}) << throwerAlive;
        // The player object no longer exists in the second pass, so its kill count may be read
        // only in the first.
        if (throwerAlive) {
            EXPECT_EQ(player->Kills, killsBefore + 1);
        }
        // The enemy left standing behind the first is cleared away, or the next pass would count
        // it among its own.
        for (Enemy* e : engine->world().FindObjectsOfType<Enemy>())
            Destroy(e->gameObject());
        engine.Step();
    }
}

TEST_F(ShurikenFixture, EveryKindOfEnemyDiesToABladeAndToABlast)
{
    for (const char* kind : {"Enemies/Enemy", "Enemies/AttackingEnemy", "Enemies/RangedEnemy",
                             "Enemies/WastelandAttackingEnemy", "Enemies/WastelandRangedEnemy"}) {
        Instantiate(kind, Vector3{3, 0, 0}); // an armed one's blade is met first
        Throw("Projectiles/Shuriken", {0, 0, 0}, {1, 0, 0});
        Instantiate(kind, Vector3{0, 20, 0});
        // The grenade bursts 3 units below its enemy, inside the blast radius of 5, but 17 units
        // above the enemy meant for the blade. Each weapon therefore has to make its own kill.
        Grenade({0, 17, 0}, {1, 0, 0}).Explode();
        engine.Step(30);
        EXPECT_EQ(EnemiesLeft(), 0) << kind;
    }
    // Five kinds of enemy, each killed once by a blade and once by a blast, make ten.
    EXPECT_EQ(player->Kills, 10);
}

TEST_F(ShurikenFixture, AProjectileThatIsNoShurikenStillKillsAfterAnError)
{
    testing_support::LogCapture log;
    EnemyAt({0, 0, 0});
    // The stone has the projectile tag and a trigger collider but no shuriken component, so the
    // enemy finds nothing to ask about a thrower.
    GameObject& stone = CreateGameObject("Stone");
    stone.SetTag("Projectile");
    stone.transform().SetPosition({0, 0, 0});
    stone.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    stone.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    engine.Step(3);
    EXPECT_TRUE(log.Contains("Object tagged Projectile that is not a shuriken. Is this a thing?"));
    EXPECT_EQ(EnemiesLeft(), 0);
    // The enemy is removed, yet no death is reported to the missions and the player gets no kill.
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(player->Kills, 0);
}

TEST_F(ShurikenFixture, AGrenadeTouchingAnEnemyBlastsEveryEnemyWithinFiveUnits)
{
    // Distances count from where the grenade touches the first enemy, somewhere before x = 2. From
    // x = 1, for example, the enemy at (2, 4.5) is about 4.6 away and the one at (-2, 0) is 3
    // away, while the one at 8.5 is 7.5 away and survives.
    EnemyAt({2, 0, 0});    // in its path
    EnemyAt({2, 4.5f, 0}); // within the blast
    EnemyAt({-2, 0, 0});   // within the blast
    EnemyAt({8.5f, 0, 0}); // out of reach
    Grenade({0, 0, 0}, {1, 0, 0});
    // Stops at the first frame that shows a blast, so the time read afterwards is the time of the
    // touch. The limit of 60 frames keeps a grenade that never bursts from hanging the test.
    for (int i = 0; i < 60 && Blasts() == 0; ++i)
        engine.Step();
    ASSERT_EQ(Blasts(), 1);
    EXPECT_LT(engine->time().time(), 1.0f); // the touch, not the fuse
    engine.Step();
    EXPECT_EQ(EnemiesLeft(), 1);
    EXPECT_EQ(player->Kills, 3);
    EXPECT_EQ(deaths, std::vector<DeathType>(3, DeathType::SHURIKEN));
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ShurikenFixture, AGrenadeLeftAloneExplodesWhenItsFuseRunsOut)
{
    ShurikenGrenade& grenade = Grenade({0, 0, 0});
    // Throw has already launched the grenade at its normal speed, so it is fired again with none.
    // It then hangs in place and touches nothing before the fuse ends.
    grenade.velocity = 0;
    grenade.Fire({0, 1, 0});
    const float thrownAt = engine->time().time();
    std::optional<float> blastAt;
    // The limit is 6 seconds of frames, a little past the longest fuse of 5.5. The tolerance of
    // 0.02 is slightly more than one frame, about 0.017 seconds, since a blast is noticed only
    // after a whole step.
    for (int i = 0; i < 60 * 6 && !blastAt; ++i) {
        engine.Step();
        if (Blasts() > 0)
            blastAt = engine->time().time() - thrownAt;
    }
    ASSERT_TRUE(blastAt);
    EXPECT_GE(*blastAt, 4.5f - 0.02f);
    EXPECT_LE(*blastAt, 5.5f + 0.02f);
}

TEST_F(ShurikenFixture, ABlastSetsOffANeighbourALittleLaterAndOnlyOnce)
{
    // The two hang 3 units apart, within the blast radius of 5, and have no speed, so they cannot
    // drift out of reach.
    ShurikenGrenade& first = Grenade({0, 0, 0});
    ShurikenGrenade& second = Grenade({3, 0, 0});
    first.velocity = second.velocity = 0;
    first.Fire({0, 1, 0});
    second.Fire({0, 1, 0});
    engine.Step();
    first.Explode();
    // The flag goes up as soon as the neighbour is scheduled, while its blast is still to come.
    // That is what turns the next two calls into no-ops.
    EXPECT_TRUE(second.exploded); // scheduled, not yet done
    EXPECT_EQ(Blasts(), 1);
    second.Explode();       // touched by an enemy meanwhile
    second.ChainReaction(); // or reached by another blast
    const float blastAt = engine->time().time();
    std::optional<float> secondAt;
    for (int i = 0; i < 30 && !secondAt; ++i) {
        engine.Step();
        if (Blasts() == 2)
            secondAt = engine->time().time() - blastAt;
    }
    ASSERT_TRUE(secondAt);
    EXPECT_GE(*secondAt, 0.1f - 0.02f);
    EXPECT_LE(*secondAt, 0.3f + 0.02f);
    // Another 20 frames are a third of a second, longer than the longest delay of 0.3, so a blast
    // scheduled twice would have shown up by now.
    engine.Step(20);
    EXPECT_EQ(Blasts(), 2);
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ShurikenFixture, TheBlastShakesTheThrowersCamera)
{
    GameObject& camera = CreateGameObject("Camera");
    CameraShake& shake = camera.AddComponent<CameraShake>();
    // The shaker is handed to the player, not to the grenade; the effect has to find it through
    // the thrower.
    player->SetCamShaker(&shake);
    ShurikenGrenade& grenade = Grenade({0, 0, 0});
    grenade.Explode();
    std::vector<CameraShakeEffect*> effects = engine->world().FindObjectsOfType<CameraShakeEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->CamShaker.get(), &shake);
}

} // namespace

#include "../services/LoadedRecord.h"
#include "platform/Input.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "services/AudioManager.h"

namespace {

// The home scene with a run under way: what a player sees.
struct ThrowingRun : ::testing::Test {
    ThrowingRun()
    {
        RegisterGameComponents(engine->components());
        // The saved record is loaded before the scene, so the run starts from its contents.
        services_testing::LoadRecord(engine);
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        GameObject& audio = CreateGameObject("Audio"); // the loading scene's, in the game
        audio.AddComponent<AudioManager>();
        game = engine->world().FindObjectOfType<GameController>();
        game->Play(GameMode::ENDLESS);
        engine.Step(12);
        player = game->Player();
    }

    // Pressed mid-screen and dragged straight up: the ninja flies the way the finger moves.
    void Launch()
    {
        // Positions are fractions of the camera's size, so the drag works at any resolution: on a
        // screen 1000 pixels high it goes from 600 to 800. A frame is stepped after each pointer
        // phase, so the game sees the press, the drag and the release one after the other.
        Camera* camera = Camera::main();
        const Vector2 at{camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.6f};
        engine->input().InjectPointer(Input::PointerPhase::Down, at);
        engine.Step();
        engine->input().InjectPointer(Input::PointerPhase::Move, at + Vector2{0, camera->pixelHeight() * 0.2f});
        engine.Step(2);
        engine->input().InjectPointer(Input::PointerPhase::Up, at + Vector2{0, camera->pixelHeight() * 0.2f});
        engine.Step();
    }

    int Thrown() { return static_cast<int>(engine->world().FindObjectsOfType<Shuriken>().size()); }

    testing_support::TestEngine engine;
    GameController* game = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(ThrowingRun, OnlyLaunchesInTheAirWithThePowerupThrowAVolley)
{
    ASSERT_TRUE(player && player->hasGameStarted);
    PowerupManager& powerups = *player->Powerups();
    // The thrower object itself is the switch: it is inactive without the powerup, active from the
    // moment it is added and inactive again once it is removed.
    EXPECT_FALSE(player->shurikenController->activeSelf());
    powerups.AddPowerup(PowerupEnum::SHURIKENS, 10.0f);
    EXPECT_TRUE(player->shurikenController->activeSelf());

    Launch(); // from the ground
    // The jump count proves that the launch really happened, so the zero blades below mean that a
    // ground launch throws none and not that the input was lost.
    ASSERT_EQ(player->jumpCount, 1);
    EXPECT_EQ(Thrown(), 0);
    // Far above the shaft's blocks, so that it cannot land before the second launch.
    player->transform().SetPosition(player->transform().position() + Vector3{0, 200, 0});
    engine.Step();
    Launch(); // in the air: the default skin's compass volley
    ASSERT_EQ(player->jumpCount, 2);
    EXPECT_EQ(Thrown(), 4);
    for (Shuriken* s : engine->world().FindObjectsOfType<Shuriken>())
        EXPECT_EQ(s->FiredBy.get(), player);
    bool thrownSound = false;
    // The throw sound is looked for in the whole history, because other clips may have played
    // before or after it.
    for (const Audio::PlayRecord& played : engine->Get<Audio>().history())
        thrownSound |= played.clip.find("ShurikenThrowSFX") != std::string::npos;
    EXPECT_TRUE(thrownSound);

    powerups.RemovePowerup(PowerupEnum::SHURIKENS);
    EXPECT_FALSE(player->shurikenController->activeSelf());
}

} // namespace
