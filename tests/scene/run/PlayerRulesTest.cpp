/*
 * Pins down the rules of the playable character: launching, aiming in slow motion, landing, extra
 * lives, hazards, sounds and effects. StartRun resets the record, loads the scene, makes the
 * fixture's mission controller the dispatch target and starts play; from then on the events the
 * character sends are collected for counting. Swipes go through the input system and the main
 * camera, while contacts are either real physics or built by hand and passed to the player's
 * methods. A test may start several runs, so the player, the camera and references into the scene
 * have to be fetched again after each start.
 */
#include "app/GameComponents.h"
#include "economy/Skin.h"
#include "missions/framework/MissionController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Camera.h"
#include "run/CameraController.h"
#include "run/EquippedSkin.h"
#include "run/GameController.h"
#include "run/KillController.h"
#include "run/PlayerController.h"
#include "run/PowerupManager.h"
#include "save/DataManager.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"
#include "support/LogCapture.h"
#include "support/TaggedBox.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace engine;
using namespace Tallowby::Missions;

namespace {

constexpr int REAPER_ID = 120; // a fast ninja
constexpr int OWL_ID = 114;    // a ninja whose slow motion is slower still

// The home scene with a run under way, a player driven through the pointer as a person would, and
// a mission controller that writes down every event the character dispatches.
struct PlayerRun : ::testing::Test {
    // missionData is declared before missions and so is built before it. The event lists come
    // after both: the callback captures this here but must not run until the fixture is complete.
    PlayerRun() : missions(missionData, Listening(), {}) { RegisterGameComponents(engine->components()); }

    PlayerController& StartRun(int skinId = 0)
    {
        DataManager::instance().saveState.CreateNewDefaultDataStore();
        // Zero keeps the default skin of the fresh record.
        if (skinId)
            DataManager::instance().saveState.EquipCosmeticItem(skinId);
        engine->scenes().LoadScene("Endless"); // the run without the menus over it
        engine.Step(2);
        missions.BecomeDispatchTarget(); // listens in place of the scene's own missions
        game = engine->world().FindObjectOfType<GameController>();
        game->Play(GameMode::ENDLESS);
        // 12 frames are 0.2 s, twice the wait.
        engine.Step(12); // the run goes live after 0.1 s
        player = game->Player();
        EXPECT_TRUE(player && player->hasGameStarted);
        // Drops what was heard while the run was starting, such as the landing at the spawn point,
        // so that counts begin at zero.
        events.clear();
        slowMoDurations.clear();
        return *player;
    }

    MissionControllerCallbacks Listening()
    {
        MissionControllerCallbacks callbacks;
        callbacks.preTriggerCallback = [this](MissionEventBase& e) { Heard(e); };
        return callbacks;
    }
    void Heard(const MissionEventBase& e)
    {
        events.push_back(e.Kind());
        // The cast gives null for other kinds of event, so only slow-motion events add a duration.
        if (const auto* slowMo = MissionEventAs<MissionEvent_SlowMo>(e))
            slowMoDurations.push_back(slowMo->Duration);
    }
    int CountOf(MissionEventKind kind) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), kind));
    }

    Camera& Cam() { return *Camera::main(); }
    Vector2 PressPoint() { return {Cam().pixelWidth() * 0.5f, Cam().pixelHeight() * 0.35f}; }
    Vector3 WorldAt(Vector2 screen)
    {
        // Only the position in the plane matters for a drag, so depth is set to zero and distances
        // stay two-dimensional.
        Vector3 w = Cam().ScreenToWorldPoint({screen.x, screen.y, 0});
        w.z = 0;
        return w;
    }
    // Where the finger ends when it moves by `finger` world units from `from`: the launch goes that
    // way (the drag is the finger's movement reversed).
    Vector2 ScreenAfter(Vector2 from, Vector2 finger)
    {
        // Worked out with the camera as it stands now. Screen points stay usable when the camera
        // moves, but the world points behind them change.
        const Vector3 s = Cam().WorldToScreenPoint(WorldAt(from) + Vector3{finger.x, finger.y, 0});
        return {s.x, s.y};
    }

    void Press(Vector2 at)
    {
        engine->input().InjectPointer(Input::PointerPhase::Down, at);
        engine.Step();
        // Remembered so that Release lifts the finger where it last was and adds no movement of
        // its own.
        last = at;
    }
    void HoldAt(Vector2 at, int frames = 1)
    {
        engine->input().InjectPointer(Input::PointerPhase::Move, at);
        engine.Step(frames);
        last = at;
    }
    void Release()
    {
        engine->input().InjectPointer(Input::PointerPhase::Up, last);
        engine.Step();
    }
    // Press, move the finger by `finger` world units, hold, release.
    void Swipe(Vector2 finger, int heldFrames = 2)
    {
        const Vector2 from = PressPoint();
        Press(from);
        HoldAt(ScreenAfter(from, finger), heldFrames);
        Release();
    }

    // Far to the side of the shaft, where there is nothing to land on.
    void IntoTheOpen()
    {
        // Raised by 20 to leave room for a long fall, and stopped below so that the fall begins
        // from rest.
        player->transform().SetPosition({100, player->transform().position().y + 20, 0});
        player->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        engine.Step();
    }

    GameObject& Surface(const char* tag, Vector2 at = {100, 0}, Vector2 size = {1, 1}, bool trigger = false)
    {
        return testing_support::TaggedBox(tag, {at.x, at.y, 0}, size, trigger);
    }
    // Hands the contact straight to the player, without physics, so the surface need not be
    // anywhere near. With persisting set it is reported as a contact that goes on, not as a new
    // one.
    void Touch(GameObject& surface, Vector2 normal, bool persisting = false)
    {
        Collision2D contact;
        contact.gameObject = &surface;
        contact.contacts.push_back(ContactPoint2D{{}, normal});
        if (persisting)
            player->OnCollisionStay2D(contact);
        else
            player->OnCollisionEnter2D(contact);
    }

    Vector2 Velocity() { return player->GetComponent<Rigidbody2D>()->velocity(); }
    float Gravity() { return player->GetComponent<Rigidbody2D>()->gravityScale(); }
    float TimeScale() { return engine->time().timeScale(); }
    float PhysicsStep() { return engine->time().fixedDeltaTime(); }

    testing_support::TestEngine engine;
    MissionSaveData missionData;
    MissionController missions;
    std::vector<MissionEventKind> events;
    std::vector<float> slowMoDurations;
    GameController* game = nullptr;
    PlayerController* player = nullptr;
    Vector2 last{};
};

// A press point and a release point straight above it whose drag, as the character measures it,
// is exactly `length` long. The screen-to-world conversion rounds and skips some world values, so
// both points are walked one representable value at a time until the two ends fit.
std::pair<Vector2, Vector2> ExactDrag(PlayerRun& run, float length)
{
    const float up = std::numeric_limits<float>::infinity();
    Vector2 from = run.PressPoint();
    for (int i = 0; i < 1000; ++i, from.y = std::nextafter(from.y, up)) {
        const Vector3 start = run.WorldAt(from);
        // Starts a little below the estimated end point, so that the upward walk passes the wanted
        // length and does not begin beyond it.
        float y = run.ScreenAfter(from, {0, length}).y - 0.002f;
        for (int j = 0; j < 10'000; ++j, y = std::nextafter(y, up)) {
            const float m = (start - run.WorldAt({from.x, y}) + Vector3{}).xy().magnitude();
            if (m == length)
                return {from, {from.x, y}};
            // Going further up only makes the drag longer, so this start point cannot give the
            // exact length and the next one is tried.
            if (m > length)
                break;
        }
    }
    ADD_FAILURE() << "no two screen points give a drag of exactly " << length;
    return {from, from};
}

} // namespace

TEST_F(PlayerRun, ALaunchFliesAtFiveTimesTheDragClampedToThreeTimesTheSkinsSpeed)
{
    struct Case {
        int skin;
        Vector2 finger;
        Vector2 velocity; // before the skin's modifier
    };
    // A drag of 5 would give 25 and is cut to 15; {-3, 4} is also 5 long and keeps its direction
    // as {-9, 12}; a drag of 2 gives 10 and is not cut. The fast skin multiplies the result, 15
    // becoming 16.5.
    for (Case c : {Case{0, {0, 5}, {0, 15}}, Case{0, {-3, 4}, {-9, 12}}, Case{0, {0, 2}, {0, 10}},
                   Case{REAPER_ID, {0, 5}, {0, 15}}}) {
        SCOPED_TRACE(c.finger.x);
        SCOPED_TRACE(c.finger.y);
        StartRun(c.skin);
        Swipe(c.finger);
        ASSERT_EQ(player->jumpCount, 1);
        const float k = EquippedSkin().SpeedModifier();
        EXPECT_EQ(k, c.skin == REAPER_ID ? 1.1f : 1.0f);
        EXPECT_NEAR(Velocity().x, c.velocity.x * k, 1e-3);
        EXPECT_NEAR(Velocity().y, c.velocity.y * k, 1e-3);
        EXPECT_GT(Gravity(), 0.0f);
        EXPECT_FALSE(player->isLanded);
        EXPECT_EQ(CountOf(MissionEventKind::PlayerJumped), 1);
    }
}

TEST_F(PlayerRun, HalfAUnitIsTheShortestDragThatLaunches)
{
    struct Case {
        float length;
        bool launches;
    };
    for (Case c : {Case{0.5f, true}, Case{0.49f, false}}) {
        SCOPED_TRACE(c.length);
        StartRun();
        CameraController& camera = *game->cameraController;
        ASSERT_FALSE(camera.enabled());
        // Exactly 0.5 could round to just under the limit on its way through the screen, so its
        // points are searched for. 0.49 is far enough away for plain conversion.
        const auto [from, to] = c.length == 0.5f ? ExactDrag(*this, c.length)
                                                 : std::pair{PressPoint(), ScreenAfter(PressPoint(), {0, c.length})};
        Press(from);
        HoldAt(to, 3);
        // The aiming line is shown for a drag that is too short as well; only the release decides.
        EXPECT_EQ(player->TrajectoryPoints().size(), 2u);
        Release();

        EXPECT_EQ(player->jumpCount, c.launches ? 1 : 0);
        EXPECT_EQ(CountOf(MissionEventKind::PlayerJumped), c.launches ? 1 : 0);
        EXPECT_EQ(camera.enabled(), c.launches);
        EXPECT_EQ(player->tickLevelTimer, c.launches);
        EXPECT_TRUE(player->TrajectoryPoints().empty());
        EXPECT_FALSE(player->isLanded);
        // Half a unit launches at 2.5, still above 2 after a frame of gravity.
        EXPECT_EQ(Velocity().y > 2.0f, c.launches); // a cancel leaves the character where it rests
    }
}

TEST_F(PlayerRun, TwoLaunchesBeforeALandingOrThreeWithTheTripleJump)
{
    struct Case {
        bool tripleJump;
        int launches;
    };
    for (Case c : {Case{false, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.tripleJump);
        PlayerController& p = StartRun();
        if (c.tripleJump)
            p.Powerups()->AddPowerup(PowerupEnum::TRIPLE_JUMP, 30.0f);
        Swipe({0, 2});
        IntoTheOpen();
        // Counts from 2 because the swipe from the floor was the first launch.
        for (int i = 2; i <= c.launches; ++i)
            Swipe({1, 1});
        ASSERT_EQ(p.jumpCount, c.launches);
        // Each launch after the first counts as a double jump, so three launches give two.
        EXPECT_EQ(p.TotalDoubleJumps, c.launches - 1);

        // One more press, held long enough to slow time if it counted, is ignored.
        const Vector2 before = Velocity();
        const Vector2 from = PressPoint();
        Press(from);
        HoldAt(ScreenAfter(from, {0, 2}), 10);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_TRUE(p.TrajectoryPoints().empty());
        Release();
        EXPECT_EQ(p.jumpCount, c.launches);
        EXPECT_EQ(CountOf(MissionEventKind::PlayerJumped), c.launches);
        EXPECT_LT(Velocity().y, before.y); // still falling as before

        // A landing gives all the launches back, as the swipe after it shows.
        Touch(Surface(Tags::GROUND), {0, 1});
        EXPECT_EQ(p.jumpCount, 0);
        Swipe({0, 2});
        EXPECT_EQ(p.jumpCount, 1);
    }
}

TEST_F(PlayerRun, OnlyAimingInTheAirSlowsTimeAndTheReleaseRestoresIt)
{
    struct Case {
        bool superSlowMo;
        int skin;
        float scale, step;
    };
    // The physics step shrinks with the time scale, 0.02 x 0.3 = 0.006, so that physics runs as
    // often per real second as before. The owl's scale is three quarters of the usual one: 0.3 x
    // 0.75 = 0.225.
    for (Case c : {Case{false, 0, 0.3f, 0.006f}, Case{true, 0, 0.1f, 0.002f}, Case{false, OWL_ID, 0.225f, 0.0045f}}) {
        SCOPED_TRACE(c.scale);
        PlayerController& p = StartRun(c.skin);
        if (c.superSlowMo)
            p.Powerups()->AddPowerup(PowerupEnum::SUPER_SLOW_MO, 30.0f);
        const Vector2 from = PressPoint();
        Press(from);
        HoldAt(ScreenAfter(from, {0, 2}), 30);
        EXPECT_EQ(TimeScale(), 1.0f); // on the ground
        Release();
        ASSERT_EQ(p.jumpCount, 1);
        IntoTheOpen();

        Press(from);
        HoldAt(ScreenAfter(from, {1, 1}), 30);
        EXPECT_FLOAT_EQ(TimeScale(), c.scale);
        EXPECT_FLOAT_EQ(PhysicsStep(), c.step);
        EXPECT_TRUE(slowMoDurations.empty());
        Release();
        EXPECT_EQ(p.jumpCount, 2);
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_EQ(PhysicsStep(), 0.02f);
        ASSERT_EQ(slowMoDurations.size(), 1u);
        // 30 held frames and the release's own frame. Measured in slowed time at a scale of 0.3 it
        // would be only about 0.16 s.
        EXPECT_NEAR(slowMoDurations[0], 31.0f / 60.0f, 1e-4); // real seconds, not slowed ones
    }
}

TEST_F(PlayerRun, LandingWhileAimingEndsTheSlowMotionOnce)
{
    PlayerController& p = StartRun();
    Swipe({0, 2});
    IntoTheOpen();
    const Vector2 from = PressPoint();
    Press(from);
    HoldAt(ScreenAfter(from, {1, 1}), 12);
    ASSERT_LT(TimeScale(), 1.0f);

    // The contact arrives between frames with the finger still down, so the landing alone must
    // restore both time values. No release frame is added, which makes the duration 12 frames and
    // not 13.
    Touch(Surface(Tags::GROUND), {0, 1});
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(PhysicsStep(), 0.02f);
    ASSERT_EQ(slowMoDurations.size(), 1u);
    EXPECT_NEAR(slowMoDurations[0], 12.0f / 60.0f, 1e-4);

    HoldAt(ScreenAfter(from, {1, 1}), 5); // still aiming, now from the ground
    EXPECT_EQ(TimeScale(), 1.0f);
    Release();
    // The aim outlives the landing: the release launches from the ground, as launch 1, and reports
    // no second slow motion.
    EXPECT_EQ(p.jumpCount, 1);
    EXPECT_EQ(slowMoDurations.size(), 1u);
}

TEST_F(PlayerRun, TheCharacterClingsToEverySurfaceItFliesInto)
{
    struct Case {
        Vector2 finger;
        float hitAngle;
        Vector3 cornerOffset;
    };
    const Vector3 feet = PlayerController::PLAYER_FEET_OFFSET, head = PlayerController::PLAYER_HEAD_OFFSET;
    PlayerController& p = StartRun();
    Swipe({0, 2}); // the run's first launch, from the shaft's floor
    IntoTheOpen();
    // A closed box around the character, far from the shaft.
    const Vector3 centre = p.transform().position();
    // The inner faces are 1.5 to either side of the centre and 2 above and below it, and the
    // character reaches them by real physics.
    Surface(Tags::WALL, {centre.x - 2, centre.y}, {1, 8});
    Surface(Tags::WALL, {centre.x + 2, centre.y}, {1, 8});
    Surface(Tags::GROUND, {centre.x, centre.y - 2.5f}, {5, 1});
    Surface(Tags::CEILING, {centre.x, centre.y + 2.5f}, {5, 1});
    engine.Step(60); // onto the box's floor
    ASSERT_EQ(p.jumpCount, 0);

    // The drags fly it right, left, up and down in turn. Each hit has its own angle for the
    // animator and its own offset for the corner check: the feet for walls, the head for the
    // ceiling, none for the floor.
    for (Case c : {Case{{3, 0}, 50, feet}, Case{{-3, 0}, 250, feet}, Case{{0, 3}, 190, head}, Case{{0, -3}, 340, {}}}) {
        SCOPED_TRACE(c.hitAngle);
        p.transform().SetPosition(centre);
        engine.Step();
        // Clears the landing of the pass before, so that the one counted below belongs to this
        // flight.
        events.clear();
        Swipe(c.finger);
        ASSERT_EQ(p.jumpCount, 1);
        engine.Step(60);
        EXPECT_TRUE(p.isLanded);
        EXPECT_EQ(p.jumpCount, 0);
        EXPECT_EQ(Gravity(), 0.0f);
        EXPECT_EQ(Velocity(), (Vector2{0, 0}));
        EXPECT_EQ(p.characterAnimator->GetFloat("HitAngle"), c.hitAngle);
        EXPECT_EQ(p.currentCornerCheckOffest, c.cornerOffset);
        EXPECT_EQ(CountOf(MissionEventKind::PlayerLanded), 1);
        const Vector3 resting = p.transform().position();
        engine.Step(60);
        // Compared exactly: with no gravity and no speed, a clinging character must not creep even
        // slightly in a second.
        EXPECT_EQ(p.transform().position(), resting);
    }
}

TEST_F(PlayerRun, ASecondTouchWithoutALaunchStopsTheCharacterQuietly)
{
    PlayerController& p = StartRun();
    IntoTheOpen();
    p.Deflect(); // off the shaft's floor it stood on
    GameObject& floor = Surface(Tags::GROUND);
    Touch(floor, {0, 1});
    ASSERT_TRUE(p.isLanded);
    EXPECT_EQ(CountOf(MissionEventKind::PlayerLanded), 1);

    p.GetComponent<Rigidbody2D>()->SetVelocity({2, 3}); // a push that did not unstick it
    // The character still counts as landed, so this touch stops it but sends no further event.
    Touch(floor, {0, 1});
    EXPECT_EQ(CountOf(MissionEventKind::PlayerLanded), 1);
    EXPECT_EQ(Velocity(), (Vector2{0, 0}));
    EXPECT_EQ(Gravity(), 0.0f);

    // Anything but a floor, wall or ceiling is no surface; a slanted one is not clung to.
    p.Deflect();
    p.GetComponent<Rigidbody2D>()->SetVelocity({2, 3});
    // Set by hand to show which contact resets it: the enemy's leaves 2, the slope's gives 0.
    p.jumpCount = 2;
    Touch(Surface(Tags::ENEMY), {0, 1});
    EXPECT_EQ(p.jumpCount, 2);
    const Vector2 slope = Vector2{1, 1}.normalized();
    // The slope gives the launches back, yet speed and gravity stay as they were and no landing is
    // reported.
    Touch(floor, slope);
    EXPECT_EQ(p.jumpCount, 0);
    EXPECT_FALSE(p.isLanded);
    EXPECT_EQ(Velocity(), (Vector2{2, 3}));
    EXPECT_GT(Gravity(), 0.0f);
    EXPECT_EQ(CountOf(MissionEventKind::PlayerLanded), 1);
}

TEST_F(PlayerRun, AHeldContactLandsAgainEverySixTenthsOfASecond)
{
    struct Case {
        float seconds;
        int reruns;
    };
    // 0.5 s ends before the first repeat; 1.3 s passes the ones at 0.6 s and 1.2 s.
    for (Case c : {Case{0.5f, 0}, Case{1.3f, 2}}) {
        SCOPED_TRACE(c.seconds);
        PlayerController& p = StartRun();
        IntoTheOpen();
        GameObject& floor = Surface(Tags::GROUND);
        Touch(floor, {0, 1});
        // Each landing steps the character 0.07 away from the floor.
        const float y = p.transform().position().y;
        // With a step of 0.02 s this is 25 or 65 calls. Rounding matters, since plain truncation
        // could lose one to a quotient just under the whole number.
        const int steps = static_cast<int>(std::lround(c.seconds / PhysicsStep()));
        // The engine is not stepped, so each call has to count as one physics step of contact.
        for (int i = 0; i < steps; ++i)
            Touch(floor, {0, 1}, true);
        EXPECT_NEAR(p.transform().position().y - y, 0.07f * c.reruns, 1e-4);
    }
}

TEST_F(PlayerRun, EachExtraLifeBuysThreeSecondsOnTheSpikes)
{
    struct Case {
        int lives;
        float leaveAfter; // seconds on the spikes; 0 stays
        float deathAfter; // seconds after the first touch; 0 survives
    };
    // The last case spends one life at the touch and another when the first three seconds end on
    // the spikes, then leaves at 4 s with none left and lives on.
    for (Case c : {Case{0, 0, 0.01f}, Case{1, 0, 3}, Case{2, 0, 6}, Case{1, 2.5f, 0}, Case{2, 4.0f, 0}}) {
        SCOPED_TRACE(c.lives);
        SCOPED_TRACE(c.leaveAfter);
        PlayerController& p = StartRun();
        p.bonusLives = c.lives;
        auto& spikes = *Surface(Tags::SPIKES, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>();
        p.OnTriggerEnter2D(spikes);
        // A death at the first touch is noted as 0.01, because 0 stands for survival.
        float diedAt = p.IsDead() ? 0.01f : 0.0f;
        // Eight seconds outlast the longest case, which dies at 6. The loop stops at a death, so
        // the player is not used after it is gone.
        for (int frame = 1; frame <= 8 * 60 && diedAt == 0; ++frame) {
            // A leave time of 0 gives frame 0, which the loop never reaches, so the character
            // stays on the spikes.
            if (frame == static_cast<int>(c.leaveAfter * 60))
                p.OnTriggerExit2D(spikes);
            engine.Step();
            if (CountOf(MissionEventKind::PlayerDied) > 0)
                diedAt = frame / 60.0f; // the character is gone now
        }
        EXPECT_NEAR(diedAt, c.deathAfter, 0.05f);
        if (diedAt == 0) {
            EXPECT_EQ(p.bonusLives, c.lives - 1 - (c.leaveAfter > 3 ? 1 : 0));
            EXPECT_LE(p.invulnerabilityTime, 0.0f);
            EXPECT_TRUE(p.HazardsDuringInvulnerability().empty());
        }
    }
}

TEST_F(PlayerRun, InvulnerabilityBlinksFasterAsItRunsOut)
{
    PlayerController& p = StartRun();
    Animator& overlay = *p.invulnerabilityFlashAnimator;
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    p.bonusLives = 1;
    auto& spikes = *Surface(Tags::SPIKES, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>();
    p.OnTriggerEnter2D(spikes);
    // Left at once, so that the invulnerability runs out and no further contact is left to deal
    // with.
    p.OnTriggerExit2D(spikes);
    engine.Step();
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_NEAR(overlay.GetFloat("FlashSpeed"), 0.2f, 0.05f);
    engine.Step(150); // 0.5 s left
    // The speed goes from 0.2 with 3 s left up to 3.0 at the end. With 0.5 s left, a sixth of the
    // time remains: 3.0 - 2.8 / 6, about 2.53.
    EXPECT_NEAR(overlay.GetFloat("FlashSpeed"), 3.0f - 2.8f / 6, 0.05f);
    // 211 frames in all, about 3.5 s, which is past the three seconds.
    engine.Step(60);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST_F(PlayerRun, AfterTheGoalNoHazardHurts)
{
    PlayerController& p = StartRun();
    // With no lives, any hazard that still worked would kill at once. The doom spikes are in the
    // list because lives do not stop them either.
    p.bonusLives = 0;
    p.LevelComplete();
    GameObject& bullet = Surface(Tags::BULLET, {100, -50}, {1, 1}, true);
    for (const char* hazard : {Tags::SAW, Tags::SPIKES, Tags::DOOM_SPIKES})
        p.OnTriggerEnter2D(*Surface(hazard, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>());
    p.OnTriggerEnter2D(*bullet.GetComponent<BoxCollider2D>());
    EXPECT_FALSE(p.IsDead());
    EXPECT_FALSE(bullet.isDestroying()); // no contact rule runs at all
}

TEST_F(PlayerRun, ASawIsHeardAndTheGoalChimesAndGoes)
{
    PlayerController& p = StartRun();
    p.bonusLives = 1;
    // Returns the clips played since the last call and clears the history, so each check sees its
    // own sounds only.
    auto heard = [&] {
        std::vector<std::string> clips;
        for (const auto& played : engine->Get<Audio>().history())
            clips.push_back(played.clip);
        engine->Get<Audio>().ClearHistory();
        return clips;
    };
    // Throws away the sounds made while the run was starting.
    heard();
    // Spends the one life and makes no sound. The invulnerability it starts lets the saw below be
    // heard without killing.
    p.OnTriggerEnter2D(*Surface(Tags::SPIKES, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>());
    EXPECT_EQ(heard(), std::vector<std::string>{});
    p.OnTriggerEnter2D(*Surface(Tags::SAW, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>());
    EXPECT_EQ(heard(), std::vector<std::string>{"Audio/SFX/Player/HitSaw"});
    GameObject& goal = Surface(Tags::GOAL, {100, -50}, {1, 1}, true);
    p.OnTriggerEnter2D(*goal.GetComponent<BoxCollider2D>());
    EXPECT_EQ(heard(), std::vector<std::string>{"Audio/SFX/Player/ReachGoal"});
    EXPECT_TRUE(goal.isDestroying());
    EXPECT_FALSE(p.IsDead()); // the saw came during the invulnerability
}

TEST_F(PlayerRun, TheDoomSpikesKillDespiteExtraLivesAndInvulnerability)
{
    for (bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable);
        PlayerController& p = StartRun();
        p.bonusLives = 2;
        // The ordinary spikes take one of the two lives and start the invulnerability, so in both
        // passes a life is left when the doom spikes are touched.
        if (invulnerable)
            p.OnTriggerEnter2D(*Surface(Tags::SPIKES, {100, -50}, {1, 1}, true).GetComponent<BoxCollider2D>());
        ASSERT_EQ(p.invulnerabilityTime > 0.0f, invulnerable);
        p.OnTriggerEnter2D(*Surface(Tags::DOOM_SPIKES, {100, -60}, {1, 1}, true).GetComponent<BoxCollider2D>());
        EXPECT_TRUE(p.IsDead());
        EXPECT_EQ(CountOf(MissionEventKind::PlayerDied), 1);
    }
}

TEST_F(PlayerRun, AVerticalDragKeepsTheWayTheCharacterFaces)
{
    PlayerController& p = StartRun();
    // Three launches come before the first landing, one more than the usual two.
    p.Powerups()->AddPowerup(PowerupEnum::TRIPLE_JUMP, 30.0f);
    GameObject& floor = Surface(Tags::GROUND);
    struct Case {
        bool landFirst; // a landing turns the character back to its default facing
        Vector2 finger;
        float facing; // about the vertical axis
    };
    // The cases build on each other within one run: the first turns the character to 180, the
    // second must leave it there, the third turns it back to 0.
    for (Case c :
         {Case{false, {-1, 2}, 180}, Case{false, {0, 2}, 180}, Case{false, {1, 2}, 0}, Case{true, {0, 2}, 0}}) {
        SCOPED_TRACE(c.facing);
        if (c.landFirst)
            Touch(floor, {0, 1});
        Swipe(c.finger);
        // True only after the first launch, which starts in the shaft; later ones are already far
        // to the side.
        if (p.transform().position().x < 50)
            IntoTheOpen();
        EXPECT_NEAR(p.transform().localEulerAngles().y, c.facing, 1e-3);
    }
}

TEST_F(PlayerRun, DyingRightAfterAKillIsAKamikaze)
{
    struct Case {
        int framesAfterKill;
        bool kamikaze;
    };
    // 6 frames are 0.1 s and 18 are 0.3 s, so the time allowed after a kill ends somewhere between
    // the two.
    for (Case c : {Case{6, true}, Case{18, false}}) {
        SCOPED_TRACE(c.framesAfterKill);
        PlayerController& p = StartRun();
        p.killController->CreditKill();
        engine.Step(c.framesAfterKill);
        // Capture starts just before the death, so a message from an earlier pass cannot be
        // mistaken for this one.
        testing_support::LogCapture log;
        p.Kill();
        EXPECT_EQ(log.Contains("ACHIEVEMENT UNLOCKED: KAMIKAZE"), c.kamikaze);
        EXPECT_EQ(p.Kills, 1);
    }
}

TEST_F(PlayerRun, AnAimInTheAirPlaysTheChargeSoundUntilItEnds)
{
    enum class End { Release, Cancel, Landing };
    struct Case {
        bool superSlowMo;
        End end;
        const char* sound;
    };
    for (Case c : {Case{false, End::Release, "ChargeUp"}, Case{true, End::Cancel, "ChargeUpSlow"},
                   Case{false, End::Landing, "ChargeUp"}}) {
        SCOPED_TRACE(c.sound);
        PlayerController& p = StartRun();
        AudioSource& charge = *p.chargeSFXSource;
        if (c.superSlowMo)
            p.Powerups()->AddPowerup(PowerupEnum::SUPER_SLOW_MO, 30.0f);
        const Vector2 from = PressPoint();
        Press(from);
        HoldAt(ScreenAfter(from, {0, 2}), 5);
        EXPECT_FALSE(charge.isPlaying()) << "not on the ground";
        Release();
        IntoTheOpen();

        Press(from);
        HoldAt(ScreenAfter(from, {1, 1}), 5);
        ASSERT_TRUE(charge.isPlaying());
        ASSERT_TRUE(charge.clip);
        EXPECT_EQ(charge.clip->name(), std::string("Audio/SFX/Player/") + c.sound);
        switch (c.end) {
        case End::Release: Release(); break;
        // Back at the press point the drag has no length, so the release cancels the aim and does
        // not launch.
        case End::Cancel: HoldAt(from, 1), Release(); break;
        case End::Landing: Touch(Surface(Tags::GROUND), {0, 1}); break;
        }
        EXPECT_FALSE(charge.isPlaying());
        EXPECT_FALSE(p.isCharging);
        // The finger is still down after a landing; lifting it keeps the press from reaching into
        // the next run.
        if (c.end == End::Landing)
            Release();
    }
}

TEST_F(PlayerRun, AimingLongInSuperSlowMotionMufflesTheSoundUntilTheAimEnds)
{
    enum class End { Release, Landing, Death };
    struct Case {
        bool superSlowMo;
        End end;
        bool muffled; // after holding for 0.2 s
    };
    for (Case c : {Case{true, End::Release, true}, Case{true, End::Landing, true}, Case{true, End::Death, true},
                   Case{false, End::Release, false}}) {
        SCOPED_TRACE(static_cast<int>(c.end));
        PlayerController& p = StartRun();
        ASSERT_NE(AudioManager::instance(), nullptr) << "the home scene brings its audio manager";
        // Fetched after the run has started, because the scene brings the audio manager whose
        // filter is watched here.
        auto& cutoff = AudioManager::instance()->GetComponent<AudioLowPassFilter>()->cutoffFrequency;
        if (c.superSlowMo)
            p.Powerups()->AddPowerup(PowerupEnum::SUPER_SLOW_MO, 30.0f);
        Swipe({0, 2});
        IntoTheOpen();
        ASSERT_EQ(p.jumpCount, 1);
        const Vector2 from = PressPoint();
        Press(from);
        // With the press this makes 4 frames, about 0.07 s. The 9 frames further down bring it to
        // 13, about 0.22 s, beyond the 0.1 s.
        HoldAt(ScreenAfter(from, {1, 1}), 3);
        EXPECT_EQ(cutoff, AudioManager::NORMAL_CUTOFF_VALUE) << "not before 0.1 s of holding";
        HoldAt(ScreenAfter(from, {1, 1}), 9);
        EXPECT_EQ(cutoff, c.muffled ? AudioManager::LOW_PASS_CUTOFF_VALUE : AudioManager::NORMAL_CUTOFF_VALUE);

        switch (c.end) {
        case End::Release: Release(); break;
        case End::Landing: Touch(Surface(Tags::GROUND), {0, 1}); break;
        case End::Death: p.Kill(); break;
        }
        // Read without a step after a landing or a death, so each of these must restore the cutoff
        // itself and not wait for a frame.
        EXPECT_EQ(cutoff, AudioManager::NORMAL_CUTOFF_VALUE);
        if (c.end != End::Release)
            Release(); // the finger lifts for the next run
    }
}

TEST_F(PlayerRun, ALaunchAcrossABlocksCornerPassesThroughIt)
{
    struct Case {
        const char* tag;
        Vector2 finger;
        bool collidersOff;
    };
    // Resting on a 2x2 block near its right edge; down and to the right cuts across the corner.
    for (Case c :
         {Case{Tags::GROUND, {2, -2}, true}, Case{Tags::GROUND, {0, 2}, false}, Case{Tags::WALL, {2, -2}, false}}) {
        SCOPED_TRACE(c.tag);
        SCOPED_TRACE(c.finger.y);
        PlayerController& p = StartRun();
        GameObject& block = Surface(c.tag, {100, 0}, {2, 2});
        // The block's top is at y = 1 and its right edge at x = 101. Flying down and right from
        // here, the centre passes the edge at y = 0.9, just under the top, so the path cuts the
        // corner.
        p.transform().SetPosition({100.5f, 1.4f, 0});
        Touch(block, {0, 1});
        engine.Step();
        ASSERT_EQ(p.jumpCount, 0);

        Swipe(c.finger);
        ASSERT_EQ(p.jumpCount, 1);
        // Only the ground block is passed through: the same drag on a wall keeps the colliders on,
        // as does a launch straight up.
        EXPECT_EQ(p.collidersOff, c.collidersOff);
        EXPECT_EQ(p.GetComponent<CapsuleCollider2D>()->enabled(), !c.collidersOff);
        // The diagonal drag is about 2.83 long and launches at about 14, so ten frames cover more
        // than 2 units.
        engine.Step(10); // well past 0.85 from the launch point
        EXPECT_FALSE(p.collidersOff);
        // Through the corner and down the block's side, instead of stopping on its top.
        EXPECT_EQ(p.transform().position().y < 1.0f, c.collidersOff);
        EXPECT_TRUE(p.GetComponent<CapsuleCollider2D>()->enabled());
    }
}

TEST_F(PlayerRun, ALaunchInTheAirALandingAKillAndADeathShowTheirEffectsWhichThenGo)
{
    PlayerController& p = StartRun();
    // Counts the live particle systems by the name of their object, so that one kind of effect can
    // be told from another.
    const auto shown = [&](const std::string& name) {
        std::size_t n = 0;
        for (ParticleSystem* fx : engine->world().FindObjectsOfType<ParticleSystem>())
            n += fx->gameObject().name() == name;
        return n;
    };
    Swipe({0, 2});
    IntoTheOpen();
    EXPECT_EQ(shown("Boost"), 0u) << "the first launch is from a surface";
    Swipe({1, 2});
    EXPECT_EQ(shown("Boost"), 1u) << "a launch in the air";
    // Taken as a starting count, so the check after the touch asks for exactly one more.
    const std::size_t landings = shown("Landing"); // the spawn's landing on the floor may still show
    Touch(Surface(Tags::GROUND), {0, 1});
    EXPECT_EQ(shown("Landing"), landings + 1);

    p.Slash();
    engine.Step();
    ASSERT_NE(p.slashEffect.get(), nullptr);
    EXPECT_EQ(p.slashEffect.get()->currentStateName(), "Slash");

    p.Kill();
    engine.Step();
    EXPECT_EQ(shown("Sparks"), 1u) << "the death's burst";
    // The effects' full lifetime and five frames to spare, after which none of the three kinds may
    // be left.
    engine.Step(int(PlayerController::EFFECT_SECONDS * 60) + 5);
    EXPECT_EQ(shown("Boost") + shown("Landing") + shown("Sparks"), 0u);
}
