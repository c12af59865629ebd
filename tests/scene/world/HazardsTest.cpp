/*
 * Drives moving hazards frame by frame at 60 frames a second and checks their turning points,
 * timing and behaviour when badly set up. The Hazards fixture builds objects in an empty world,
 * with helpers for a spiked block and a four-node blade path. SlowMoTutorial instead loads a real
 * level and feeds aiming time to its enforcer before moving the player to the checkpoint. Frame
 * counts and distances in the tests depend on each other, so changing a speed means working out
 * the steps again.
 */
#include "LevelScene.h"
#include "app/GameComponents.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "run/GameController.h"
#include "run/PlayerController.h"
#include "save/DataManager.h"
#include "support/LogCapture.h"
#include "support/TaggedBox.h"
#include "support/TestEngine.h"
#include "world/BackForthObstacle.h"
#include "world/LevelController.h"
#include "world/LevelSet.h"
#include "world/MovingBlockSpawner.h"
#include "world/MovingPlatform.h"
#include "world/MovingSawBlade.h"
#include "world/Pendulum.h"
#include "world/SlowMoTutorialEnforcer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace engine;
using testing_support::TaggedBox;

namespace {

struct Hazards : ::testing::Test {
    // The component types are registered before a test creates its first object.
    Hazards() { RegisterGameComponents(engine->components()); }

    // A spiked block as the levels have it: a kinematic trigger that moves by its transform.
    MovingPlatform& Block(Vector3 at, float speed)
    {
        GameObject& o = CreateGameObject("SpikeBlock");
        o.transform().SetPosition(at);
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({0.8f, 0.8f});
        box.SetIsTrigger(true);
        auto& m = o.AddComponent<MovingPlatform>();
        m.speed = speed;
        // With no start delay the block moves from its first frames, so tests can turn frames
        // straight into distance.
        m.movementStartDelay = 0.0f;
        return m;
    }

    // A four-node square path, one unit a side, and a blade quick enough to reach a node a frame.
    MovingSawBlade& SquarePath(bool pingPong)
    {
        GameObject& rig = CreateGameObject("SawPath");
        // The nodes are made before the blade and in path order, because the blade's path is
        // expected to be complete as soon as the component is added, before a frame has run.
        for (Vector3 at : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 0}}) {
            GameObject& node = CreateGameObject("Node", &rig.transform());
            node.SetTag("SawBladePathNode");
            node.transform().SetLocalPosition(at);
        }
        GameObject& blade = CreateGameObject("SawBlade", &rig.transform());
        auto& saw = blade.AddComponent<MovingSawBlade>();
        saw.isPingPong = pingPong;
        saw.speedMultiplier = 120.0f; // 2 × 120 / 60 = 4 units a frame
        // Four units a frame is well over the one-unit side, so the blade arrives at its target
        // every frame and the path index can be read as one entry per frame.
        return saw;
    }

    testing_support::TestEngine engine;
};

} // namespace

TEST_F(Hazards, ASpikeBlockTakesOnlyOneBounceWithinItsCooldown)
{
    MovingPlatform& m = Block({0, 0, 0}, 0.02f);
    engine.Step();
    EXPECT_EQ(m.gameObject().tag(), "Spikes");
    // The walls stand five units away, out of the block's reach during these few frames. The only
    // contacts are therefore the ones the test hands over by calling OnTriggerEnter2D itself.
    GameObject& left = TaggedBox("Wall", {-5, 0, 0}, {1, 4});
    GameObject& right = TaggedBox("Wall", {5, 0, 0}, {1, 4});
    m.OnTriggerEnter2D(*right.GetComponent<Collider2D>());
    m.OnTriggerEnter2D(*left.GetComponent<Collider2D>()); // the second wall 0 s later
    EXPECT_LT(m.speed, 0.0f) << "reversed once, not twice";
    // Four frames are 4 / 60 = 0.067 s, just beyond the cool-down, so the next contact counts and
    // turns the speed positive again.
    engine.Step(4); // past the 0.05 s cool-down
    m.OnTriggerEnter2D(*left.GetComponent<Collider2D>());
    EXPECT_GT(m.speed, 0.0f);
}

TEST_F(Hazards, ASpikeBlockShuttlesBetweenTwoWallsForever)
{
    // The walls are one unit wide, so their inner faces are at -2 and 2. The block is 0.8 wide and
    // touches a face when its centre is near 1.6 either way, which is why the centre must stay
    // strictly inside 2.
    TaggedBox("Wall", {-2.5f, 0, 0}, {1, 4});
    TaggedBox("Wall", {2.5f, 0, 0}, {1, 4});
    MovingPlatform& m = Block({0, 0, 0}, 0.05f); // 3 units a second
    float lowest = 0, highest = 0;
    int turns = 0;
    float last = m.speed;
    for (int i = 0; i < 600; ++i) {
        engine.Step();
        const float x = m.transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // The comparison adds 1 whenever the sign of the speed differs from the frame before. From
        // the middle, the first wall is about 1.6 / 0.05 = 32 frames away and a full crossing of
        // 3.2 units takes about 64, so 600 frames hold around nine turns.
        turns += (m.speed > 0) != (last > 0);
        last = m.speed;
    }
    EXPECT_GT(lowest, -2.0f);
    EXPECT_LT(highest, 2.0f);
    EXPECT_GE(turns, 8) << "ten seconds of 1.2-unit crossings";
}

TEST_F(Hazards, ASpikeBallFromALeftLauncherFliesLeftAndVanishesAtTheFirstWall)
{
    TaggedBox("Wall", {-3.5f, 0, 0}, {1, 10});
    GameObject& o = CreateGameObject("Launcher");
    o.transform().SetPosition({2, 0, 0});
    auto& launcher = o.AddComponent<MovingBlockSpawner>();
    launcher.direction = MovingBlockSpawner::Direction::LEFT;
    launcher.blockSpeed = 0.05f;
    // An interval of 100 s is far longer than the test, so a single ball is launched and later
    // lookups can only find that one or nothing.
    launcher.blockSpawnInterval = 100.0f;
    engine.Step(59);
    EXPECT_EQ(engine->world().FindObjectOfType<MovingPlatform>(), nullptr)
        << "the first ball a second after it appears";
    // Together with the 59 frames before, this makes 62: just past the one-second mark at which
    // the first ball is due.
    engine.Step(3);
    MovingPlatform* ball = engine->world().FindObjectOfType<MovingPlatform>();
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->willBounce);
    const float x0 = ball->transform().position().x;
    engine.Step(20);
    // After 20 frames the ball has covered about one of the five units to the wall's face at -3,
    // so it must still be the same object.
    ASSERT_EQ(engine->world().FindObjectOfType<MovingPlatform>(), ball);
    EXPECT_LT(ball->transform().position().x, x0);
    // Five units at 0.05 a frame are 100 frames, and 140 have passed by the end of this step. The
    // pointer to the ball must not be used from here on.
    engine.Step(120); // 5 units at 3 a second
    EXPECT_EQ(engine->world().FindObjectOfType<MovingPlatform>(), nullptr) << "gone at the wall";
}

TEST_F(Hazards, ASawBladeLoopsOrPingPongsAlongItsNodes)
{
    const std::pair<bool, std::vector<int>> cases[] = {
        {false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {true, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
    };
    for (const auto& [pingPong, expected] : cases) {
        MovingSawBlade& saw = SquarePath(pingPong);
        ASSERT_EQ(saw.path.size(), 4u);
        std::vector<int> targets;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The index is noted before the frame runs, so the first entry is the target the blade
            // starts with.
            targets.push_back(saw.pathIndex);
            engine.Step();
        }
        EXPECT_EQ(targets, expected) << (pingPong ? "ping-pong" : "loop");
        // Destroying the parent takes the nodes and the blade together, and the Step completes the
        // removal before the second path is built in the same place.
        Destroy(saw.transform().parent()->gameObject());
        engine.Step();
    }
}

TEST_F(Hazards, APendulumSwingsMaxRotationEitherWayWithPeriodTwoPi)
{
    GameObject& o = CreateGameObject("Pendulum");
    o.transform().SetLocalEulerAngles({0, 0, 10});
    auto& p = o.AddComponent<Pendulum>();
    // The rest angle of 10 degrees is set before the first frame, so the pendulum starts from it
    // and swings around it.
    engine.Step();
    const float pi = std::numbers::pi_v<float>;
    // A swing of 90 degrees either way around 10 gives 10 + 90 = 100 a quarter of the way through
    // the period and 10 - 90 = -80 at three quarters.
    EXPECT_NEAR(p.AngleAt(pi / 2), 100.0f, 1e-3f);
    EXPECT_NEAR(p.AngleAt(3 * pi / 2), -80.0f, 1e-3f);
    EXPECT_NEAR(p.AngleAt(2 * pi + 1.0f), p.AngleAt(1.0f), 1e-3f);
    engine.Step(30);
    // AngleAt only computes. This ties it to the scene by checking that the transform really has
    // the angle for the engine's current time.
    EXPECT_NEAR(o.transform().localEulerAngles().z, p.AngleAt(engine->time().time()), 1e-3f);
}

TEST_F(Hazards, ABackAndForthObstacleGoesOutInForwardTimeAndBackInBackTime)
{
    GameObject& o = CreateGameObject("Crusher");
    auto& b = o.AddComponent<BackForthObstacle>();
    b.targetOffset = {3, 0, 0};
    b.forwardTime = 1.0f;
    b.backTime = 2.0f;
    b.delay = 0.5f;
    // Frames counted until each phase ends: the delay, out in 60, back in 120.
    const auto framesUntil = [&](auto done) {
        int frames = 0;
        // The cap ends the wait for a phase that never comes; the count of 1000 then fails the
        // checks below instead of hanging the run.
        while (!done() && frames < 1000) {
            engine.Step();
            ++frames;
        }
        return frames;
    };
    // The three waits must stay in this order, since each starts counting at the frame where the
    // one before stopped.
    const int delayFrames = framesUntil([&] { return o.transform().localPosition().x > 0.0f; });
    const int outFrames = framesUntil([&] { return !b.MovingForward(); });
    EXPECT_NEAR(o.transform().localPosition().x, 3.0f, 1e-4f);
    const int backFrames = framesUntil([&] { return b.MovingForward(); });
    EXPECT_NEAR(o.transform().localPosition().x, 0.0f, 1e-4f);
    // At 60 frames a second, 0.5 s is 30 frames, 1 s is 60 and 2 s is 120. Two frames of slack
    // cover the edges, such as the delay being seen to end only once the obstacle has moved.
    EXPECT_NEAR(delayFrames, 30, 2);
    EXPECT_NEAR(outFrames, 60, 2);
    EXPECT_NEAR(backFrames, 120, 2);
    EXPECT_TRUE(b.MovingForward());
}

TEST_F(Hazards, BadHazardsAreToldAndHarmless)
{
    // The capture opens before the objects are made, so a complaint raised while a component is
    // added is caught as well as one raised in a later frame.
    testing_support::LogCapture log;
    GameObject& lone = CreateGameObject("LoneBlade");
    lone.AddComponent<MovingSawBlade>();
    GameObject& o = CreateGameObject("EagerLauncher");
    o.AddComponent<MovingBlockSpawner>().blockSpawnInterval = 0.0f;
    // Two seconds: the first ball is due after one, and the second that remains has room for ten
    // more at 0.1 s apart, which gives the limit of 11.
    engine.Step(120);
    EXPECT_TRUE(log.AnyContaining("LoneBlade")) << "the blade without a path is named";
    EXPECT_TRUE(log.AnyContaining("EagerLauncher")) << "the launcher without an interval is named";
    EXPECT_EQ(lone.transform().position(), Vector3{});
    EXPECT_LE(engine->world().FindObjectsOfType<MovingPlatform>().size(), 11u) << "one ball each 0.1 s at most";
}

namespace {

// The slow-motion tutorial level, played from the home scene.
struct SlowMoTutorial : LevelScene {
    SlowMoTutorial()
    {
        Load(3);
        // The enforcer and the goal belong to the level's scene, so they can only be looked up
        // once Load has brought it in.
        enforcer = engine->world().FindObjectOfType<SlowMoTutorialEnforcer>();
        goal = level->finishTarget->GetComponent<Collider2D>();
    }

    // Aims in the air for `frames` frames, then lets go.
    void Aim(int frames)
    {
        PlayerController* p = gc->Player();
        p->isCharging = true;
        engine.Step(frames);
        p->isCharging = false;
        // One frame with the charge off lets the enforcer see that the aim ended, so the next aim
        // counts as a new stretch.
        engine.Step();
    }

    void EnterCheckpoint()
    {
        gc->Player()->transform().SetPosition(enforcer->transform().position());
        // The player is placed on the checkpoint directly, and the frames give physics time to
        // report the contact.
        engine.Step(2);
    }

    SlowMoTutorialEnforcer* enforcer = nullptr;
    Collider2D* goal = nullptr;
};

} // namespace

TEST_F(SlowMoTutorial, ShortAimsReachTheTotalButNotTheStretchAndTheLevelFailsAtTheCheckpoint)
{
    ASSERT_NE(enforcer, nullptr);
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->enabled()) << "the goal is shut until the checkpoint opens it";
    for (int i = 0; i < 3; ++i)
        Aim(9); // 0.15 s
    // Three aims of 0.15 s add up to 0.45 s, enough for the total, while no single one is long
    // enough for the unbroken requirement. Both are needed, so the checkpoint fails the level.
    EXPECT_NEAR(enforcer->slowMoTimeTotal, 0.45f, 0.01f);
    EXPECT_TRUE(enforcer->reachedRequiredSlowMoTimeTotal);
    EXPECT_FALSE(enforcer->reachedRequiredSlowMoTimeContiguous);
    EnterCheckpoint();
    // The failure is raised only after the death beat, so the count is read once that time has
    // passed.
    engine.StepSeconds(GameController::DEATH_BEAT_SECONDS);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(goal->enabled());
    // The enforcer is gone by now, so the fixture's pointer to it must not be used after the
    // failure.
    EXPECT_EQ(engine->world().FindObjectOfType<SlowMoTutorialEnforcer>(), nullptr);
}

TEST_F(SlowMoTutorial, AHeldAimOpensTheGoal)
{
    // The first aim alone meets the unbroken requirement. The second adds 0.2 s, which brings the
    // total to the same 0.45 s as in the failing test, so the held stretch is what makes the
    // difference.
    Aim(15); // 0.25 s at a stretch
    Aim(12);
    EXPECT_TRUE(enforcer->reachedRequiredSlowMoTimeContiguous);
    EXPECT_TRUE(enforcer->reachedRequiredSlowMoTimeTotal);
    EnterCheckpoint();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(goal->enabled());
}
