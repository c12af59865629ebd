/*
 * Puts bodies with keyed shapes into a physics space, steps it and checks the contact events, ray
 * casts and overlap queries that come out. Contacts are recorded during a step and handed out by
 * polling, as a Begin, then a Stay for each further step of touching, then an End. Shapes are
 * named by their keys in events and hits alike, so the tests compare keys rather than Box2D
 * pointers. Bodies belong to the space and are gone once it is replaced.
 */
#include "platform/physics/PhysicsSpace.h"

#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// The normal as the collider `key` is told it: from the other surface toward it.
b2Vec2 NormalToward(const ContactEvent& ev, ShapeKey key, int point = 0)
{
    // The stored normal points toward shape b. For the wall on the left the mover must be told (1,
    // 0) and the wall (-1, 0), so whichever of them is a gets the negated one.
    const b2Vec2 n = ev.points[point].normal;
    return key == ev.b ? n : -n;
}

// Gives each test a fresh space and short ways to fill it. The body pointers handed out stay
// usable only while that space lives and the body has not been destroyed.
class PhysicsSpaceTest : public ::testing::Test {
protected:
    b2Body* Body(BodyKind kind, b2Vec2 at, b2Vec2 velocity = {0, 0})
    {
        BodyDesc desc;
        desc.kind = kind;
        desc.position = at;
        desc.velocity = velocity;
        // Keeps boxes from tipping on contact, so that their faces stay aligned with the axes and
        // the expected normals are exact.
        desc.fixedRotation = true;
        return space->CreateBody(desc);
    }
    b2Body* Box(ShapeKey key, BodyKind kind, b2Vec2 at, b2Vec2 size, bool trigger = false, int layer = 0)
    {
        b2Body* body = Body(kind, at);
        ShapeDesc shape;
        shape.size = size;
        shape.isTrigger = trigger;
        shape.layer = layer;
        // Expects a shape that can be simulated; tests of degenerate shapes call AddShape
        // themselves.
        EXPECT_TRUE(space->AddShape(body, key, shape, Affine2{}));
        return body;
    }
    // Empties the queue after each step, so that the events of several steps come back in the
    // order they happened and none are left for the next call.
    std::vector<ContactEvent> StepAndPoll(int steps = 1)
    {
        std::vector<ContactEvent> all;
        for (int i = 0; i < steps; ++i) {
            space->Step(kStep);
            ContactEvent ev;
            while (space->PollEvent(ev))
                all.push_back(ev);
        }
        return all;
    }
    static std::vector<ContactEvent> Only(const std::vector<ContactEvent>& events, ContactPhase phase)
    {
        std::vector<ContactEvent> out;
        for (const ContactEvent& ev : events) {
            if (ev.phase == phase)
                out.push_back(ev);
        }
        return out;
    }

    // Also brings back the default gravity and layer settings, so a test that needs others must
    // set them again. Body pointers from before are dead.
    void Reset() { space = std::make_unique<PhysicsSpace>(); }

    std::unique_ptr<PhysicsSpace> space = std::make_unique<PhysicsSpace>();
};

// One surface and the speed that carries the mover into it; expectedNormal is the one the mover is
// told.
struct NormalCase {
    const char* name;
    b2Vec2 surfaceAt, surfaceSize, velocity, expectedNormal;
};

TEST_F(PhysicsSpaceTest, SolidContactNormalsPointFromTheSurfaceTowardTheBodyTold)
{
    // The mover reaches 0.25 from its centre and each surface starts 0.5 away, which leaves a gap
    // of 0.25. At speed 5 it covers 0.1 a step, so 20 steps are ample for contact.
    const NormalCase cases[] = {
        {"floor below", {0, -1}, {10, 1}, {0, -5}, {0, 1}},
        {"wall on the left", {-1, 0}, {1, 10}, {-5, 0}, {1, 0}},
        {"wall on the right", {1, 0}, {1, 10}, {5, 0}, {-1, 0}},
        {"ceiling above", {0, 1}, {10, 1}, {0, 5}, {0, -1}},
    };
    for (const NormalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new space for each case, since the keys 1 and 2 are used again and the last case's
        // bodies must not interfere.
        Reset();
        space->SetGravity({0, 0});
        const ShapeKey mover = 1, surface = 2;
        Box(surface, BodyKind::Static, c.surfaceAt, c.surfaceSize);
        b2Body* body = Box(mover, BodyKind::Dynamic, {0, 0}, {0.5f, 0.5f});
        body->SetLinearVelocity(c.velocity);

        std::vector<ContactEvent> begins = Only(StepAndPoll(20), ContactPhase::Begin);
        ASSERT_EQ(begins.size(), 1u);
        ASSERT_GT(begins[0].pointCount, 0);
        const b2Vec2 toMover = NormalToward(begins[0], mover);
        const b2Vec2 toSurface = NormalToward(begins[0], surface);
        EXPECT_FLOAT_EQ(toMover.x, c.expectedNormal.x);
        EXPECT_FLOAT_EQ(toMover.y, c.expectedNormal.y);
        EXPECT_FLOAT_EQ(toSurface.x, -c.expectedNormal.x);
        EXPECT_FLOAT_EQ(toSurface.y, -c.expectedNormal.y);
    }
}

TEST_F(PhysicsSpaceTest, ContactBeginsOnceStaysEveryStepAndEndsWhenApart)
{
    Box(2, BodyKind::Static, {0, -1}, {10, 1});
    // The box's underside is at -0.49 and the floor's top at -0.5. Box2D gives polygons a thin
    // skin, so this small gap already counts as touching and the contact begins on the first of
    // the five steps.
    b2Body* body = Box(1, BodyKind::Dynamic, {0, -0.24f}, {0.5f, 0.5f});

    std::vector<ContactEvent> events = StepAndPoll(5);
    ASSERT_EQ(Only(events, ContactPhase::Begin).size(), 1u);
    EXPECT_EQ(events.front().phase, ContactPhase::Begin);
    // One Begin and four Stays fill the five steps: the step that begins a contact does not also
    // report a Stay.
    EXPECT_EQ(Only(events, ContactPhase::Stay).size(), 4u);
    EXPECT_GT(Only(events, ContactPhase::Stay).back().pointCount, 0);

    body->SetTransform({0, 5}, 0);
    // The second step checks that the End is not repeated.
    events = StepAndPoll(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::End);
}

// The kind and trigger flag of both sides, and whether their overlap should be reported.
struct TriggerCase {
    const char* name;
    BodyKind moverKind;
    bool moverTrigger;
    BodyKind otherKind;
    bool otherTrigger;
    bool fires;
};

TEST_F(PhysicsSpaceTest, TriggersFireWheneverAKinematicOrDynamicBodyTakesPart)
{
    // Box2D on its own makes no contact between two bodies of which neither is dynamic, which is
    // what makes the kinematic rows worth checking. The last two rows are the limits: static
    // against static stays silent even with a trigger, and so does kinematic against static when
    // both are solid.
    const TriggerCase cases[] = {
        {"kinematic trigger, static solid", BodyKind::Kinematic, true, BodyKind::Static, false, true},
        {"kinematic solid, static trigger", BodyKind::Kinematic, false, BodyKind::Static, true, true},
        {"kinematic trigger, kinematic solid", BodyKind::Kinematic, true, BodyKind::Kinematic, false, true},
        {"kinematic solid, kinematic trigger", BodyKind::Kinematic, false, BodyKind::Kinematic, true, true},
        {"dynamic solid, static trigger", BodyKind::Dynamic, false, BodyKind::Static, true, true},
        {"static trigger, static solid", BodyKind::Static, true, BodyKind::Static, false, false},
        {"kinematic solid, static solid", BodyKind::Kinematic, false, BodyKind::Static, false, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        space->SetGravity({0, 0});
        b2Body* mover = Box(1, c.moverKind, {-3, 0}, {1, 1}, c.moverTrigger);
        Box(2, c.otherKind, {0, 0}, {1, 1}, c.otherTrigger);

        // The mover's right side is at -2.5 and the other's left side at -0.5, so nothing may be
        // reported yet.
        EXPECT_TRUE(StepAndPoll().empty());
        // Now the right side is at 0, half a unit inside the other box. The move is made by hand
        // so that it works alike for static, kinematic and dynamic bodies.
        mover->SetTransform({-0.5f, 0}, 0);
        std::vector<ContactEvent> events = StepAndPoll();
        if (!c.fires) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, ContactPhase::Begin);
        EXPECT_TRUE(events[0].trigger);
        EXPECT_EQ(Only(StepAndPoll(), ContactPhase::Stay).size(), 1u);
        mover->SetTransform({-3, 0}, 0);
        events = StepAndPoll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, ContactPhase::End);
    }
}

TEST_F(PhysicsSpaceTest, LayersThatDoNotCollideNeitherTouchNorTrigger)
{
    space->SetLayersCollide(3, 5, false);
    Box(2, BodyKind::Static, {0, -1}, {10, 1}, false, 5);
    Box(3, BodyKind::Static, {0, -3}, {10, 1}, true, 5);
    b2Body* body = Box(1, BodyKind::Dynamic, {0, 0}, {0.5f, 0.5f}, false, 3);
    // The body has to fall through both the solid floor and the trigger below it; the height check
    // after this shows that it really passed them.
    EXPECT_TRUE(StepAndPoll(60).empty());
    EXPECT_LT(body->GetPosition().y, -3.0f);

    // Set as (3, 5) and asked as (5, 3): the order of the two layers does not matter.
    EXPECT_FALSE(space->LayersCollide(5, 3));
    EXPECT_EQ(space->CollisionMaskOf(3), kAllLayers & ~(LayerMask{1} << 5));
    // Must reach shapes that already exist, as none are added again before the next step.
    space->SetLayersCollide(3, 5, true);
    // Inside the trigger, which spans -3.5 to -2.5, and clear of the floor, whose underside is at
    // -1.5, so just one event is due.
    body->SetTransform({0, -3}, 0);
    body->SetLinearVelocity({0, 0});
    std::vector<ContactEvent> events = StepAndPoll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].trigger);
}

TEST_F(PhysicsSpaceTest, RemovingAShapeOwesEndsOnlyForPairsAlreadyHandedOut)
{
    Box(2, BodyKind::Static, {0, 0}, {1, 1}, true);
    Box(3, BodyKind::Static, {5, 0}, {1, 1}, true);
    b2Body* body = Box(1, BodyKind::Dynamic, {0, 0}, {0.5f, 0.5f});
    // Keeps the body inside its trigger, so that the events come from the moves made here and not
    // from falling.
    body->SetGravityScale(0);
    ASSERT_EQ(StepAndPoll().size(), 1u); // entered trigger 2

    // Trigger 3's begin is recorded but not yet handed out when the body goes.
    body->SetTransform({5, 0}, 0);
    // Steps without polling, which leaves the new Begin waiting in the queue.
    space->Step(kStep);
    // The End for trigger 2 comes back from this call, because its Begin was already polled.
    // Trigger 3 gets neither, so a receiver sees no End without a Begin and no Begin for a shape
    // that is gone.
    std::vector<ContactEvent> ends = space->DestroyBody(body);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].phase, ContactPhase::End);
    EXPECT_EQ(ends[0].b, 2u);
    ContactEvent ev;
    // The waiting Begin must have left the queue together with the body.
    EXPECT_FALSE(space->PollEvent(ev));
    EXPECT_FALSE(space->HasShape(1));
    EXPECT_TRUE(StepAndPoll().empty());
}

TEST_F(PhysicsSpaceTest, RayCastsReportTheNearestHitAndEveryColliderOnce)
{
    Box(10, BodyKind::Static, {3, 0}, {1, 1});
    Box(11, BodyKind::Static, {6, 0}, {1, 1}, false, 4);
    b2Body* capsuleBody = Body(BodyKind::Static, {9, 0});
    ShapeDesc capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.size = {1, 3};
    ASSERT_TRUE(space->AddShape(capsuleBody, 12, capsule, Affine2{}));
    Box(13, BodyKind::Static, {12, 0}, {1, 1}, true);

    // The direction has length 2, yet the distance is 2.5 in world units, up to the box's near
    // face at 3 - 0.5; the length of the direction must not scale it.
    std::optional<RayHit> hit = space->RayCast({0, 0}, {2, 0}, 20, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->key, 10u);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(hit->normal.x, -1.0f);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);

    std::vector<RayHit> all = space->RayCastAll({0, 0}, {1, 0}, 20, kAllLayers);
    // Hits are ordered from near to far, and the capsule counts once however many fixtures it is
    // made of.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, 10u);
    EXPECT_EQ(all[1].key, 11u);
    EXPECT_EQ(all[2].key, 12u);
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-4f);
    EXPECT_EQ(all[3].key, 13u);

    // With only layer 4 in the mask the ray passes through box 10 on its way to box 11.
    EXPECT_EQ(space->RayCast({0, 0}, {1, 0}, 20, LayerMask{1} << 4)->key, 11u);
    // A length of 7 reaches box 11 at 5.5 but not the capsule at 8.5.
    EXPECT_EQ(space->RayCastAll({0, 0}, {1, 0}, 7, kAllLayers).size(), 2u);
    space->queriesHitTriggers = false;
    // Box 13 is a trigger and drops out, which leaves three.
    EXPECT_EQ(space->RayCastAll({0, 0}, {1, 0}, 20, kAllLayers).size(), 3u);
    // A direction of zero length points nowhere and finds nothing, rather than being divided by
    // its length.
    EXPECT_FALSE(space->RayCast({0, 0}, {0, 0}, 20, kAllLayers));
}

TEST_F(PhysicsSpaceTest, ARayStartingInsideAColliderHitsItAtOnce)
{
    Box(10, BodyKind::Static, {0, 0}, {2, 2});
    std::optional<RayHit> hit = space->RayCast({0.5f, 0}, {0, 1}, 5, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->key, 10u);
    EXPECT_FLOAT_EQ(hit->distance, 0.0f);
    // There is no surface point to take a normal from, so the normal is the ray's direction
    // reversed.
    EXPECT_FLOAT_EQ(hit->normal.y, -1.0f);
    space->queriesStartInColliders = false;
    // The ray still leaves through the top side at y = 1, but that exit must not count as a hit.
    EXPECT_FALSE(space->RayCast({0.5f, 0}, {0, 1}, 5, kAllLayers));
}

TEST_F(PhysicsSpaceTest, CircleOverlapHonoursTheLayerMask)
{
    Box(10, BodyKind::Static, {2, 0}, {1, 1}, false, 1);
    Box(11, BodyKind::Static, {-2, 0}, {1, 1}, true, 2);
    Box(12, BodyKind::Static, {10, 0}, {1, 1}, false, 2);
    // A radius of 2 reaches the near sides at 1.5 and -1.5 but not the one at 9.5; triggers are
    // found as well.
    std::vector<ShapeKey> hits = space->OverlapCircleAll({0, 0}, 2, kAllLayers);
    // The test does not rely on the order in which overlaps are returned.
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<ShapeKey>{10, 11}));
    EXPECT_EQ(space->OverlapCircleAll({0, 0}, 2, LayerMask{1} << 2), std::vector<ShapeKey>{11});
    // A radius of 1 stops short of both boxes.
    EXPECT_FALSE(space->OverlapCircle({0, 0}, 1, kAllLayers));
}

TEST_F(PhysicsSpaceTest, AMirroringMapMirrorsTheShapeOffset)
{
    b2Body* body = Body(BodyKind::Static, {0, 0});
    ShapeDesc box;
    box.offset = {2, 1};
    box.size = {1, 1};
    Affine2 mirrored;
    // The image of the x axis: the offset (2, 1) lands at (-2, 1), so the box spans -2.5 to -1.5.
    mirrored.ex = {-1, 0};
    ASSERT_TRUE(space->AddShape(body, 10, box, mirrored));
    // This ray covers x from 5 down to 1, where the box would be if the offset were not mirrored.
    EXPECT_FALSE(space->RayCast({5, 1}, {-1, 0}, 4, kAllLayers));
    std::optional<RayHit> hit = space->RayCast({-5, 1}, {1, 0}, 10, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -2.5f, 1e-4f);
}

TEST_F(PhysicsSpaceTest, ShapesTooSmallToSimulateWaitWithoutFixturesUntilReshaped)
{
    b2Body* body = Body(BodyKind::Static, {0, 0});
    ShapeDesc flat;
    flat.size = {1, 0};
    // False means that nothing can be simulated yet, not that the key was refused: the shape stays
    // known under it.
    EXPECT_FALSE(space->AddShape(body, 10, flat, Affine2{}));
    ShapeDesc dot;
    dot.kind = ShapeKind::Circle;
    dot.radius = 0;
    EXPECT_FALSE(space->AddShape(body, 11, dot, Affine2{}));
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_TRUE(space->HasShape(10));

    flat.size = {1, 1};
    // The same key gets its fixture once the height is no longer zero, and queries find it from
    // then on.
    EXPECT_TRUE(space->ReshapeShape(10, body, flat, Affine2{}));
    EXPECT_EQ(space->RayCast({-5, 0}, {1, 0}, 10, kAllLayers)->key, 10u);
    space->DestroyBody(body);
    EXPECT_FALSE(space->HasShape(10));
    // Shape 11 never had a fixture, so it has to be forgotten through its body and not through
    // Box2D's fixture list.
    EXPECT_FALSE(space->HasShape(11));
}

TEST_F(PhysicsSpaceTest, AReshapedShapeKeepsTouchingWithoutBeginningAgain)
{
    Box(2, BodyKind::Static, {0, 0}, {1, 1}, true);
    b2Body* body = Box(1, BodyKind::Dynamic, {0, 0}, {0.5f, 0.5f});
    body->SetGravityScale(0);
    ASSERT_EQ(Only(StepAndPoll(), ContactPhase::Begin).size(), 1u);

    ShapeDesc bigger;
    bigger.size = {0.8f, 0.8f};
    ASSERT_TRUE(space->ReshapeShape(1, body, bigger, Affine2{}));
    // The pair carries on under its keys, so a receiver is not told of an End and a second Begin
    // just because the size changed.
    std::vector<ContactEvent> events = StepAndPoll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Stay);
}

TEST_F(PhysicsSpaceTest, ABodyGetsExactlyTheMassAskedFor)
{
    b2Body* body = Box(1, BodyKind::Dynamic, {0, 0}, {2, 3});
    // Box2D gives a body with fixed rotation no inertia, and changing the flag recomputes the mass
    // from the fixtures. So it has to come before SetBodyMass, which would otherwise be undone.
    body->SetFixedRotation(false);
    PhysicsSpace::SetBodyMass(body, 1.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_GT(body->GetInertia(), 0.0f);
}

} // namespace
} // namespace engine
