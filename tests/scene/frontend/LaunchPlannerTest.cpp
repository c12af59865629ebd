/*
 * Checks the launch search and arc tracing against small physics scenes built from tagged boxes,
 * with no body actually thrown. A scene is laid out and the engine stepped once before the planner
 * looks at it. TraceArc then turns a situation and a velocity into an outcome, which Value scores,
 * while Choose, or BeginSearch, ContinueSearch and FinishSearch in that order, picks a velocity.
 * Moving hazards reach the planner as forecast tracks stored in the situation, and the last test
 * holds those tracks against the real motion.
 */
#include "bot/LaunchPlanner.h"
#include "app/GameComponents.h"
#include "frontend/HazardForecast.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "shared/Tags.h"
#include "support/TestEngine.h"
#include "world/MovingPlatform.h"
#include "world/MovingSawBlade.h"

#include <gtest/gtest.h>

using namespace engine;
using End = ArcOutcome::End;

namespace {

struct LaunchPlannerFixture : ::testing::Test {
    LaunchPlannerFixture() { RegisterGameComponents(engine->components()); }

    // Solids keep the default trigger flag of false; hazards, blades and goals pass true. The
    // returned reference lets a test go on to add a body and a mover.
    GameObject& Box(const char* tag, Vector2 centre, Vector2 size, bool trigger = false)
    {
        GameObject& o = CreateGameObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition({centre.x, centre.y, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return o;
    }

    // The shaft's two walls, the floor at y = 0 and a view well below everything.
    void Shaft()
    {
        // The walls' inner faces are at x = -3 and x = 3 (3.5 less half the width of 1), which the
        // floor spans exactly.
        Box(Tags::WALL, {-3.5f, 10}, {1, 40});
        Box(Tags::WALL, {3.5f, 10}, {1, 40});
        Box(Tags::GROUND, {0, -0.5f}, {6, 1});
    }

    LaunchSituation From(Vector2 at)
    {
        LaunchSituation s;
        s.position = at;
        s.viewBottom = -4.0f;
        s.viewTop = 10.0f;
        return s;
    }

    // A ceiling over the right of the shaft, from the wall to the middle; the way up is on the
    // left. The view has risen so far that the place to be is above the ceiling.
    LaunchSituation UnderACeiling()
    {
        Shaft();
        // The slab covers x from 0 to 3 and y from 3 to 4, so a height above 4 means the ceiling
        // has been passed. The start at y = 2.53 is 0.47 under its lower face, the same gap the
        // floor starts elsewhere keep above y = 0.
        Box(Tags::CEILING, {1.5f, 3.5f}, {3, 1});
        engine.Step();
        LaunchSituation s = From({2.2f, 2.53f});
        s.viewBottom = 0.0f;
        s.viewTop = 14.0f;
        return s;
    }

    // Must stay declared before the planner, whose initializer takes the physics world from it.
    testing_support::TestEngine engine;
    LaunchPlanner planner{engine->Get<PhysicsWorld>()};
};

// Thrown sideways from 3 up, the arc comes down on the floor past x = 3.5.
constexpr Vector2 kThrowFrom{0, 3};
constexpr Vector2 kThrow{6, 0};

TEST_F(LaunchPlannerFixture, SpikesOnTheWayStopTheArcThoughTheLandingIsClearOfThem)
{
    // Without walls, floor from x = 0 to 6 lets the throw land beyond where a shaft wall would
    // stop it.
    Box(Tags::GROUND, {3, -0.5f}, {6, 1});
    engine.Step();
    const ArcOutcome clear = planner.TraceArc(From(kThrowFrom), kThrow);
    ASSERT_EQ(clear.end, End::Lands);
    // The outcome's point is where the thrown body is, not where it touches: the floor's top is y
    // = 0, yet the landing is expected near 0.4.
    EXPECT_NEAR(clear.point.y, 0.4f, 0.15f);
    EXPECT_GT(clear.point.x, 3.2f);

    // Covers x from 2.05 to 2.95 and y from 1.25 to 1.75: across the descent, but short of the
    // landing past 3.2 and above the floor.
    Box(Tags::SPIKES, {2.5f, 1.5f}, {0.9f, 0.5f}, true);
    engine.Step();
    const ArcOutcome spiked = planner.TraceArc(From(kThrowFrom), kThrow);
    EXPECT_EQ(spiked.end, End::Hazard);
    EXPECT_EQ(spiked.hazard, Tags::SPIKES);
    EXPECT_LT(spiked.point.x, 2.6f);
    EXPECT_LT(planner.Value(From(kThrowFrom), spiked), LaunchPlanner::ACCEPTABLE);
}

TEST_F(LaunchPlannerFixture, WhatEndsAnArcRanksAsAFailure)
{
    Shaft();
    Box(Tags::ENEMY_SWORD, {-1.5f, 2}, {1.8f, 1.3f}, true);
    engine.Step();
    const Vector2 onFloor{0, 0.47f};
    struct Case {
        const char* what;
        LaunchSituation from;
        Vector2 velocity;
        End end;
        // Strict upper bound on the score. The first case ends in Lands and must still score below
        // ACCEPTABLE, so the kind of ending alone does not make a launch good.
        float worseThan;
    };
    // The view's bottom starts 3 below the body and scrolls up while the throw goes down, so the
    // gap closes from both sides.
    LaunchSituation rising = From({2, 3});
    rising.viewBottom = 0.0f;
    rising.scrollSpeed = 6.0f;
    const Case cases[] = {
        {"into the floor it stands on", From(onFloor), {0, -10}, End::Lands, LaunchPlanner::ACCEPTABLE},
        {"into an armed enemy's blade", From(onFloor), {-6, 9}, End::Parried, LaunchPlanner::ACCEPTABLE},
        {"left behind by the view", rising, {0, -1}, End::Doom, LaunchPlanner::OUT_OF_SIGHT},
    };
    for (const Case& c : cases) {
        const ArcOutcome o = planner.TraceArc(c.from, c.velocity);
        EXPECT_EQ(o.end, c.end) << c.what;
        EXPECT_LT(planner.Value(c.from, o), c.worseThan) << c.what;
    }
}

TEST_F(LaunchPlannerFixture, TheSwordCountsTheEnemiesTheArcPassesThrough)
{
    Box(Tags::GROUND, {3, -0.5f}, {6, 1});
    // The enemy stands in the arc's path but must not end it: the outcome is still a landing, with
    // the kill counted on the way.
    Instantiate("Enemies/Enemy", Vector3{2.0f, 1.9f, 0});
    engine.Step();
    const ArcOutcome o = planner.TraceArc(From(kThrowFrom), kThrow);
    EXPECT_EQ(o.end, End::Lands);
    EXPECT_EQ(o.kills, 1);
}

TEST_F(LaunchPlannerFixture, UnderACeilingItFindsTheWayRoundWithinAFewLaunches)
{
    LaunchSituation s = UnderACeiling();
    float highest = s.position.y;
    // Launches are chained on paper: the predicted landing becomes the next start, which is why
    // anything but Lands stops the test. The view stays fixed throughout.
    for (int launch = 0; launch < 5 && highest < 4.0f; ++launch) {
        auto plan = planner.Choose(s);
        ASSERT_TRUE(plan);
        ASSERT_EQ(plan->outcome.end, End::Lands) << "launch " << launch;
        s.position = plan->outcome.point;
        highest = std::max(highest, s.position.y);
    }
    EXPECT_GT(highest, 4.0f);
}

TEST_F(LaunchPlannerFixture, ASearchSpreadOverFramesChoosesAsChooseDoesWhileNothingMoves)
{
    const LaunchSituation s = UnderACeiling();
    // A second planner on the same world keeps the spread search's state apart from the one that
    // answers Choose. The engine is not stepped in between, so both see the same scene and the
    // velocities can be compared exactly.
    LaunchPlanner spread{engine->Get<PhysicsWorld>()};
    spread.BeginSearch(s);
    while (spread.searchWorkLeft() > 0)
        spread.ContinueSearch(1);
    const auto searched = spread.FinishSearch(s);
    const auto chosen = planner.Choose(s);
    ASSERT_TRUE(searched && chosen);
    EXPECT_EQ(searched->velocity, chosen->velocity);
    EXPECT_FALSE(spread.searching());
}

TEST_F(LaunchPlannerFixture, ASearchGivesUpTheLaunchThatSpikesPutSinceItBeganMakeDeadly)
{
    Shaft();
    engine.Step();
    const LaunchSituation s = From({0, 0.47f});
    // The search is worked through to the end before the spikes exist, so only FinishSearch can
    // notice them.
    planner.BeginSearch(s);
    while (planner.searchWorkLeft() > 0)
        planner.ContinueSearch(1);
    // Where the search would land by now gets spikes before the launch is made.
    LaunchPlanner look{engine->Get<PhysicsWorld>()};
    const auto before = look.Choose(s);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->outcome.end, End::Lands);
    Box(Tags::SPIKES, before->outcome.point, {0.6f, 0.6f}, true);
    engine.Step();
    // Shows that a launch avoiding the spikes can still be found; otherwise a Hazard from
    // FinishSearch would prove nothing.
    ASSERT_NE(look.Choose(s)->outcome.end, End::Hazard) << "a safe launch is left";
    const auto plan = planner.FinishSearch(s);
    ASSERT_TRUE(plan);
    EXPECT_NE(plan->outcome.end, End::Hazard);
    // Traces the chosen velocity again in the changed scene, so the check does not rest on the
    // outcome stored in the plan.
    EXPECT_NE(planner.TraceArc(s, plan->velocity).end, End::Hazard);
}

} // namespace

TEST_F(LaunchPlannerFixture, AnArcThroughALevelsGoalWinsTheLevel)
{
    Box(Tags::GROUND, {3, -0.5f}, {6, 1});
    Box(Tags::GOAL, {2.0f, 2.2f}, {0.9f, 1.2f}, true);
    engine.Step();
    LaunchSituation s = From(kThrowFrom);
    // The situation carries the goal's position as well as the scene holding its trigger box; both
    // use the same centre.
    s.goal = Vector2{2.0f, 2.2f};
    const ArcOutcome o = planner.TraceArc(s, kThrow);
    EXPECT_EQ(o.end, End::Goal);
    EXPECT_GT(planner.Value(s, o), LaunchPlanner::GOAL - 50.0f);
}

TEST_F(LaunchPlannerFixture, AMovingHazardIsMetWhereItWillBeNotWhereItIs)
{
    Box(Tags::GROUND, {3, -0.5f}, {6, 1});
    // A spiked block sliding along y = 2.2 toward the arc's path at x = 2 (reached 0.3 s in).
    GameObject& block = Box(Tags::SPIKES, {-1.0f, 2.2f}, {0.8f, 0.8f}, true);
    block.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& mover = block.AddComponent<MovingPlatform>();
    mover.movementStartDelay = 0.0f;
    // From x = -1 the block covers the 3 units to x = 2 in about 0.31 s, while the throw at 6
    // units a second gets there in about 0.33 s.
    mover.speed = 0.16f; // 9.6 units a second
    engine.Step();
    LaunchSituation s = From(kThrowFrom);
    // The tracks are a snapshot taken with the mover's current speed, so this has to run again
    // after the speed changes and before the next trace.
    const auto look = [&] {
        s.movers = std::make_shared<const std::vector<HazardTrack>>(HazardForecast::Look(
            engine->world(), engine->Get<PhysicsWorld>(), s.position, 20.0f, engine->time().time()));
    };
    look();
    EXPECT_EQ(planner.TraceArc(s, kThrow).end, End::Hazard) << "the block arrives as the arc passes";
    mover.speed = -0.16f;
    look();
    EXPECT_EQ(planner.TraceArc(s, kThrow).end, End::Lands) << "the block moves away";
}

TEST_F(LaunchPlannerFixture, TheForecastOfABouncingBlockAndASawMatchesWhatTheyDo)
{
    Shaft();
    GameObject& block = Box(Tags::SPIKES, {0, 5}, {0.8f, 0.8f}, true);
    block.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& mover = block.AddComponent<MovingPlatform>();
    mover.movementStartDelay = 0.0f;
    // The block's half width of 0.4 leaves its centre 2.6 units to travel, about 0.87 s. By 1.5 s
    // it is well on its way back, so a forecast that ignored the wall would miss it.
    mover.speed = 0.05f; // 3 units a second: the right wall's face at 3 is met in under a second
    GameObject& rig = CreateGameObject("SawPath");
    for (Vector2 at : {Vector2{-2, 8}, Vector2{2, 8}, Vector2{2, 10}}) {
        GameObject& node = CreateGameObject("Node", &rig.transform());
        node.SetTag(Tags::SAW_BLADE_PATH_NODE);
        node.transform().SetPosition({at.x, at.y, 0});
    }
    GameObject& blade = CreateGameObject("SawBlade", &rig.transform());
    blade.transform().SetPosition({-2, 8, 0});
    auto& saw = blade.AddComponent<MovingSawBlade>();
    // In 1.5 s the saw covers about 3 of the 4 units between the first two nodes, so it is still
    // on the first stretch.
    saw.speedMultiplier = 1.0f; // 2 units a second
    engine.Step();
    const auto tracks =
        HazardForecast::Look(engine->world(), engine->Get<PhysicsWorld>(), {0, 6}, 20.0f, engine->time().time());
    ASSERT_EQ(tracks.size(), 2u);
    engine.Step(90); // 1.5 s
    // The order of the tracks is not assumed: a foreseen point is held against whichever hazard is
    // nearer. The block moves along y = 5 and the saw along y = 8, so a point within 0.15 of one
    // cannot be mistaken for the other.
    for (const HazardTrack& track : tracks) {
        const Vector2* foreseen = track.At(1.5f);
        ASSERT_NE(foreseen, nullptr);
        const float toBlock = Vector2::Distance(*foreseen, block.transform().position().xy());
        const float toSaw = Vector2::Distance(*foreseen, blade.transform().position().xy());
        EXPECT_LT(std::min(toBlock, toSaw), 0.15f) << foreseen->x << ", " << foreseen->y;
    }
    // The sign of the speed flips on a bounce, which confirms that the compared stretch really
    // included the turn.
    EXPECT_LT(mover.speed, 0.0f) << "the block has turned at the wall";
}
