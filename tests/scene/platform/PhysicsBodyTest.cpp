/*
 * Checks that physics bodies, colliders and object transforms stay in agreement, and that rays and
 * overlap queries see the result. Scenes are built from the shared helpers, stepped by whole
 * frames, and then examined through transforms, velocities or queries. Physics advances in fixed
 * steps separate from frames, so tests that need exact motion compare step counts instead of
 * trusting the number of frames. Later tests load bodies, colliders and layer settings from JSON,
 * including entries that must be refused with a useful message.
 */
#include "PhysicsSceneSupport.h"
#include "platform/SceneFile.h"
#include "platform/physics/Physics2D.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;
using namespace physics_test;
using testing_support::TestEngine;

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    // With the default frame, 60 steps are one second. A physics step of 0.02 s is longer than a
    // frame, so some frames run no physics step at all.
    TestEngine engine;
};

// Slow motion sets the time scale and a step of scale x 0.02 together: physics then still runs 50
// steps per real second, and a falling body gains exactly the speed of the game time that passed.
TEST_F(PhysicsBodies, ScaledStepsKeepFiftyStepsPerRealSecond)
{
    for (float scale : {1.0f, 0.5f, 0.3f, 0.1f}) {
        SCOPED_TRACE(scale);
        engine->time().SetTimeScale(scale);
        engine->time().SetFixedDeltaTime(scale * 0.02f);
        GameObject& ball = CreateGameObject("Ball");
        ball.AddComponent<CircleCollider2D>();
        Rigidbody2D& rb = Body(ball);
        // The count keeps growing through the loop, so only the difference belongs to this scale.
        const std::uint64_t before = Physics().stepCount();
        engine.Step(60);
        // At scale 0.1, one real second is 0.1 s of game time in steps of 0.002 s: again 50 steps,
        // and a fall speed of 0.981.
        EXPECT_EQ(Physics().stepCount() - before, 50u);
        EXPECT_NEAR(rb.velocity().y, -9.81f * scale, 1e-3f);
        // Removed at once, as the next ball is created in the same place and would otherwise
        // overlap this one.
        engine->world().DestroyImmediate(ball);
    }
}

TEST_F(PhysicsBodies, BodyAndTransformFollowEachOtherBothWays)
{
    GameObject& crate = Block("Crate", {0, 5}, {1, 1});
    Rigidbody2D& rb = Body(crate);
    engine.Step(30);
    const float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 4.0f); // the step wrote the body's fall back
    EXPECT_FLOAT_EQ(rb.position().y, fallen);

    crate.transform().SetPosition({10, 20, 3}); // a teleport by transform moves the body
    engine.Step();
    EXPECT_NEAR(rb.position().x, 10.0f, 1e-5f);
    // Gravity still acts during the frame of the teleport, so y may be slightly under 20 while x
    // is exact.
    EXPECT_GT(rb.position().y, 19.9f);
    // Physics works in two dimensions, so writing a position back must leave the transform's z as
    // it was.
    EXPECT_FLOAT_EQ(crate.transform().position().z, 3.0f);

    // A collider without a body follows its transform too.
    GameObject& ledge = Block("Ledge", {0, 0}, {2, 1});
    ledge.transform().SetPosition({-30, 0});
    engine.Step();
    EXPECT_EQ(Physics().Raycast({-30, 5}, {0, -1}).collider, ledge.GetComponent<BoxCollider2D>());
    // The old place must be empty too, otherwise the collider would have been copied and not
    // moved.
    EXPECT_FALSE(Physics().Raycast({0, 5}, {0, -1}, 10));

    // Turning bodies write their rotation back.
    GameObject& wheel = CreateGameObject("Wheel");
    wheel.AddComponent<CircleCollider2D>();
    Rigidbody2D& spin = wheel.AddComponent<Rigidbody2D>();
    spin.SetGravityScale(0);
    spin.SetAngularDrag(0);
    spin.SetAngularVelocity(90);
    const std::uint64_t before = Physics().stepCount();
    engine.Step(40);
    // 40 frames hold 33 or 34 physics steps, depending on the time left over from earlier frames,
    // so the angle comes from the measured count: 33 steps turn 59.4 degrees.
    const float turned = 90.0f * 0.02f * static_cast<float>(Physics().stepCount() - before);
    EXPECT_NEAR(Mathf::WrapAngle(wheel.transform().rotationZ()), turned, 0.01f);
}

TEST_F(PhysicsBodies, ChildCollidersRideTheirParentsBody)
{
    GameObject& rig = CreateGameObject("Rig");
    Rigidbody2D& rb = Body(rig, RigidbodyType2D::Kinematic);
    GameObject& spikes = Block("Spikes", {0, -3}, {4, 0.5f}, "DoomSpikes");
    BoxCollider2D& box = *spikes.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    spikes.transform().SetParent(&rig.transform());
    // Applies the new parent without running a step, so the attachment can be checked before
    // anything moves.
    Physics().SyncTransforms();
    EXPECT_EQ(box.attachedRigidbody(), &rb);

    rb.SetVelocity({0, 3});
    engine.Step(60);
    EXPECT_NEAR(rig.transform().position().y, 3.0f, 1e-4f); // 50 steps of 0.02 s at 3 units per second
    EXPECT_EQ(Physics().Raycast({0, 5}, {0, -1}).collider, &box);
    // The spikes' top starts at -3 + 0.25 = -2.75, and the rig has carried it up by 3.
    EXPECT_NEAR(Physics().Raycast({0, 5}, {0, -1}).point.y, 0.25f, 0.02f);

    // Moving the child inside the rig (a camera shake) moves its shape on the body.
    spikes.transform().SetLocalPosition({5, -3, 0});
    engine.Step();
    EXPECT_EQ(Physics().Raycast({5, 5}, {0, -1}).collider, &box);

    // Without the body the collider stays where it is, static.
    rb.SetEnabled(false);
    // Attachment changes as soon as the body is disabled or enabled, with no step in between.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics().Raycast({5, 5}, {0, -1}).collider, &box);
    rb.SetEnabled(true);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
}

// One way of facing, with the world x at which a collider offset by +1 must be found.
struct Mirroring {
    const char* name;
    Vector3 rotation, scale;
    float expectedX;
};

// A ninja facing left (y rotation 180) or flipped by scale carries its offsets to the other side.
TEST_F(PhysicsBodies, MirroredObjectsMirrorTheirColliders)
{
    const Mirroring cases[] = {
        {"facing right", {0, 0, 0}, {1, 1, 1}, 1.0f},
        {"turned by y 180", {0, 180, 0}, {1, 1, 1}, -1.0f},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, -1.0f},
        {"both, which cancel", {0, 180, 0}, {-1, 1, 1}, 1.0f},
    };
    for (const Mirroring& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = CreateGameObject("Holder");
        holder.transform().SetLocalEulerAngles(c.rotation);
        holder.transform().SetLocalScale(c.scale);
        GameObject& sword = CreateGameObject("Sword", &holder.transform());
        BoxCollider2D& box = sword.AddComponent<BoxCollider2D>();
        box.SetSize({0.5f, 0.5f});
        box.SetOffset({1, 0});
        engine.Step();
        EXPECT_EQ(Physics().OverlapCircle({c.expectedX, 0}, 0.1f), &box);
        // The opposite side has to be empty as well, which rules out a shape left behind or made
        // twice.
        EXPECT_EQ(Physics().OverlapCircle({-c.expectedX, 0}, 0.1f), nullptr);
        // A box left over from this case would be found by the next one's probe of the opposite
        // side.
        engine->world().DestroyImmediate(holder);
    }

    // Turning round at run time moves the shape over.
    GameObject& ninja = Ninja({0, 0});
    // Without this the ninja would fall away from the height that is probed.
    ninja.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    CapsuleCollider2D& capsule = *ninja.GetComponent<CapsuleCollider2D>();
    capsule.SetOffset({2, 0});
    // The new offset is visible to a query straight away, without a step.
    EXPECT_EQ(Physics().OverlapCircle({2, 0}, 0.1f), &capsule);
    ninja.transform().SetLocalEulerAngles({0, 180, 0});
    engine.Step();
    EXPECT_EQ(Physics().OverlapCircle({-2, 0}, 0.1f), &capsule);
    EXPECT_EQ(Physics().OverlapCircle({2, 0}, 0.1f), nullptr);
}

TEST_F(PhysicsBodies, ExplosionsPushAwayFadingToNothingAtTheirRadius)
{
    struct Case {
        Vector2 at;
        float expectedVx;
    } cases[] = {{{2, 0}, 50.0f * (1 - 2.0f / 5) * 0.02f}, {{-4, 0}, -50.0f * (1 - 4.0f / 5) * 0.02f}, {{6, 0}, 0.0f}};
    for (const Case& c : cases) {
        GameObject& ninja = Ninja(c.at);
        Rigidbody2D& rb = *ninja.GetComponent<Rigidbody2D>();
        rb.SetGravityScale(0);
        rb.AddExplosionForce(50, {0, 0}, 5);
        const std::uint64_t before = Physics().stepCount();
        // Steps frames until exactly one physics step has run, because a single frame may contain
        // none.
        while (Physics().stepCount() == before)
            engine.Step();
        EXPECT_NEAR(rb.velocity().x, c.expectedVx, 1e-4f);
        EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
        engine->world().DestroyImmediate(ninja);
    }
}

TEST_F(PhysicsBodies, RayCastsReportColliderTagPointNormalAndDistance)
{
    PhysicsWorld& physics = Physics(); // the project's settings name layers 8 and 9
    GameObject& wall = Block("Wall", {3, 0}, {1, 4}, "Wall");
    GameObject& enemy = Block("Enemy", {6, 0}, {1, 1}, "Enemy");
    enemy.SetLayer(8);
    GameObject& bullet = Block("Bullet", {9, 0}, {0.2f, 0.2f}, "Bullet");
    bullet.SetLayer(9);
    bullet.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    engine.Step();

    RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider2D>());
    EXPECT_EQ(hit.tag(), "Wall");
    // The wall is 1 wide and centred on x = 3, so its near face is at 2.5, with a normal pointing
    // back at the ray.
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    std::vector<RaycastHit2D> all = physics.RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(all.size(), 3u);
    // Hits come in order of distance, at 2.5, 5.5 and 8.9. The trigger is reported like a solid
    // collider.
    EXPECT_EQ(all[1].tag(), "Enemy");
    EXPECT_EQ(all[2].tag(), "Bullet");
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 10, physics.GetMask({"Enemy", "Projectile"})).size(), 2u);
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}, 10));

    const LayerMask explosionMask = physics.GetMask({"Enemy", "Projectile"});
    EXPECT_EQ(explosionMask, (LayerMask{1} << 8) | (LayerMask{1} << 9));
    // The circle spans x from 2.5 to 12.5 and so covers the wall too; only the mask keeps it out.
    std::vector<Collider2D*> caught = physics.OverlapCircleAll({7.5f, 0}, 5, explosionMask);
    EXPECT_EQ(caught.size(), 2u); // trigger volumes included, the wall is on another layer
    EXPECT_EQ(physics.NameToLayer("Nowhere"), -1);

    // The conventional "Ignore Raycast" layer is skipped unless the mask asks for it.
    wall.SetLayer(kIgnoreRaycastLayer);
    engine.Step();
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10).tag(), "Enemy");
}

// Queries between steps, many a frame, see every move and layer change made since the last one,
// and a step's write-back carries a body's child bodies along before the next.
TEST_F(PhysicsBodies, QueriesAndStepsSeeEveryChangeSinceTheLastOne)
{
    PhysicsWorld& physics = Physics();
    GameObject& wall = Block("Wall", {3, 0}, {1, 4}, "Wall");
    engine.Step();
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10).tag(), "Wall");
    wall.SetLayer(kIgnoreRaycastLayer);
    // Deliberately no step between a change and the query after it: the query itself has to bring
    // the world up to date.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10));
    wall.SetLayer(0);
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10).tag(), "Wall");
    wall.transform().SetPosition({-3, 0});
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 10));
    EXPECT_EQ(physics.Raycast({0, 0}, {-1, 0}, 10).tag(), "Wall");

    GameObject& cart = Block("Cart", {0, 20}, {1, 1});
    Rigidbody2D& cartBody = Body(cart);
    cartBody.SetGravityScale(0);
    cartBody.SetVelocity({5, 0});
    GameObject& rider = Block("Rider", {0, 22}, {0.5f, 0.5f});
    Rigidbody2D& riderBody = Body(rider, RigidbodyType2D::Kinematic);
    rider.transform().SetParent(&cart.transform());
    engine.Step(30);
    // The cart moves 5 x 0.02 = 0.1 in a step. The rider's own body takes up the cart's move only
    // at the next synchronisation, so it may trail by that much.
    EXPECT_NEAR(riderBody.position().x, cart.transform().position().x, 0.11f); // at most a step behind
    EXPECT_GT(riderBody.position().x, 2.0f);
    // The rider sits 2 units above the cart, so a ray from above must meet it first, and only if
    // its shape really moved along.
    EXPECT_EQ(physics.Raycast({cart.transform().position().x, 30}, {0, -1}, 20).collider,
              rider.GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsBodies, ABodyAddedAfterItsColliderCarriesItAndGetsItsMass)
{
    GameObject& crate = Block("Crate", {0, 0}, {2, 2});
    EXPECT_EQ(crate.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    Rigidbody2D& rb = crate.AddComponent<Rigidbody2D>();
    EXPECT_EQ(crate.GetComponent<BoxCollider2D>()->attachedRigidbody(), &rb);
    rb.SetMass(3);
    rb.SetGravityScale(0);
    rb.AddForce({30, 0}, ForceMode2D::Impulse);
    // An impulse changes velocity at once, with no step: 30 / 3 = 10. Any other result would mean
    // the mass set above was not used.
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-4f);
}

TEST_F(PhysicsBodies, TemplatesAuthorBodiesAndCollidersByName)
{
    // Scene files name components by type, so those names must be registered before the JSON below
    // is built.
    RegisterPhysicsComponents(engine->components());
    const nlohmann::json doc = nlohmann::json::parse(R"({"objects": [{"name": "Spikeball", "tag": "Spikes",
      "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": true},
        {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true, "offset": [0.5, 0]},
        {"type": "CapsuleCollider2D", "size": [1, 0.4], "direction": "Horizontal"}]}]})");
    GameObject* original = SceneFile::BuildTemplate(doc, "Spikeball.json", *engine);
    ASSERT_NE(original, nullptr);
    GameObject& copy = engine->world().Instantiate(*original, &engine.scene(), nullptr, Vector3{4, 4, 0});
    Rigidbody2D& rb = *copy.GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_EQ(copy.GetComponent<CapsuleCollider2D>()->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_EQ(copy.GetComponent<CircleCollider2D>()->attachedRigidbody(), &rb);
    // Around the copy at x = 4 the circle covers 4.25 to 4.75 and the capsule 3.5 to 4.5. Probing
    // at 4.7 and 3.6 therefore meets just one of them each time, and shows that both offset and
    // direction were loaded.
    EXPECT_EQ(Physics().OverlapCircle({4.7f, 4}, 0.02f), copy.GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics().OverlapCircle({3.6f, 4}, 0.02f), copy.GetComponent<CapsuleCollider2D>());
    EXPECT_EQ(Physics().colliderCount(), 2u); // the template itself never enters the world

    const nlohmann::json bad = nlohmann::json::parse(
        R"({"objects": [{"name": "X", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]}]})");
    try {
        SceneFile::BuildTemplate(bad, "Bad.json", *engine);
        FAIL() << "an unknown body type must not load";
    } catch (const std::exception& e) {
        // The message must name both the file and the field, so that an author can find the
        // mistake.
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bodyType"), std::string::npos) << e.what();
    }
}

} // namespace

namespace {

TEST_F(PhysicsBodies, SettingsNameLayersAndFillTheCollisionMatrix)
{
    EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 8);
    EXPECT_EQ(Physics2D::GetMask({"Projectile"}), LayerMask{1} << 9);
    testing_support::LogCapture log;
    // Good and bad entries are mixed on purpose: a bad one is logged and skipped, and the rest
    // still apply. Layers named earlier stay known, as the pair with "Enemy" relies on layer 8.
    Physics().ApplySettings(
        nlohmann::json::parse(R"({"gravity": [0, -20], "layers": {"12": "Saw", "40": "Far", "x": "Y"},
      "ignoreCollisions": [["Saw", "Enemy"], ["Saw", "Nowhere"]], "wind": 3})"),
        "config/physics.json");
    EXPECT_EQ(Physics().gravity(), Vector2(0, -20));
    EXPECT_EQ(Physics().NameToLayer("Saw"), 12);
    // The pair was written as Saw, Enemy and is asked for the other way round, so the order of the
    // layers must not matter.
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(8, 12));
    // One line for each bad entry: layer 40, layer x, the pair with an unknown name, and the
    // unknown member. An extra line would mean a valid entry was refused.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.AnyContaining("config/physics.json layer '40'"));
    EXPECT_TRUE(log.AnyContaining("config/physics.json layer 'x'"));
    EXPECT_TRUE(log.AnyContaining("[\"Saw\",\"Nowhere\"] is not a pair of layer names"));
    EXPECT_TRUE(log.AnyContaining("unknown member 'wind'"));
}

} // namespace
