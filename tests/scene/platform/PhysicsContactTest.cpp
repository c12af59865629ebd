/*
 * Builds small scenes, runs them through whole engine frames and compares the contact and trigger
 * messages that objects receive with expected lists. Block, Body and Ninja create the objects, a
 * ContactLog writes down what its object hears, and the checks read that log or ask the physics
 * world for counts and rays. Beginnings are looked for after a Step, while switching off an object
 * or collider is checked straight after the call. A log hears only what happens once it is added
 * and goes with its object, so results are read before that object is destroyed or are copied
 * outside it.
 */
#include "PhysicsSceneSupport.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;
using testing_support::TestEngine;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with its own engine. Cases
// looped inside one test share that engine and have to remove their objects themselves.
class PhysicsContacts : public ::testing::Test {
protected:
    TestEngine engine;
};

// One side the ninja can hit. launch is the velocity toward the surface, and normal is what the
// ninja should be told, pointing the other way: launch {0, -8} at the floor goes with normal {0,
// 1}.
struct Landing {
    const char* surface;
    Vector2 at, size, launch, normal;
};

// The ninja's landing rules compare the first contact normal with the four axis directions.
TEST_F(PhysicsContacts, LandingNormalsPointFromTheSurfaceTowardTheNinja)
{
    const Landing cases[] = {
        {"Floor", {0, -2}, {10, 1}, {0, -8}, {0, 1}},
        {"LeftWall", {-2, 0}, {1, 10}, {-8, 0}, {1, 0}},
        {"RightWall", {2, 0}, {1, 10}, {8, 0}, {-1, 0}},
        {"Ceiling", {0, 2}, {10, 1}, {0, 8}, {0, -1}},
    };
    for (const Landing& c : cases) {
        SCOPED_TRACE(c.surface);
        GameObject& surface = Block(c.surface, c.at, c.size);
        surface.AddComponent<ContactLog>();
        // The floor's top is at -2 + 0.5 = -1.5 and the capsule's lower end at -0.5, so the ninja
        // flies 1 unit before it hits. Toward a wall the gap is 1.25, as the capsule reaches only
        // 0.25 sideways.
        GameObject& ninja = Ninja({0, 0});
        Rigidbody2D& rb = *ninja.GetComponent<Rigidbody2D>();
        // Without gravity the launch alone decides which surface is hit, and the ninja cannot
        // slide down a wall.
        rb.SetGravityScale(0);
        rb.SetVelocity(c.launch);
        engine.Step(30);

        const ContactLog& told = *ninja.GetComponent<ContactLog>();
        ASSERT_EQ(told.Count(std::string("CollisionEnter ") + c.surface), 1);
        // The log stores a normal only if the message carried a contact point, so this also proves
        // there was one, and it guards the [0] below.
        ASSERT_EQ(told.enterNormals.size(), 1u);
        EXPECT_LT(Vector2::Distance(told.enterNormals[0], c.normal), 0.00001f);
        const ContactLog& surfaceTold = *surface.GetComponent<ContactLog>();
        ASSERT_EQ(surfaceTold.enterNormals.size(), 1u);
        // The surface hears the same contact from its own side, with the normal turned round: {0,
        // -1} for the floor.
        EXPECT_LT(Vector2::Distance(surfaceTold.enterNormals[0], -c.normal), 0.00001f);
        // Removed at once and not at the end of the frame, so the next case does not find this
        // one's objects in its way. The log references above must not be used after this.
        engine->world().DestroyImmediate(ninja);
        engine->world().DestroyImmediate(surface);
    }
}

TEST_F(PhysicsContacts, AContactStaysEveryStepAndEndsWhenTheBodyLeaves)
{
    // The floor's top is at -0.5, just where the capsule ends, so the ninja starts on it and needs
    // no fall first.
    Block("Floor", {0, -1}, {10, 1});
    GameObject& ninja = Ninja({0, 0});
    engine.Step(60);
    ContactLog& log = *ninja.GetComponent<ContactLog>();
    EXPECT_EQ(log.Changes(), std::vector<std::string>{"CollisionEnter Floor"});
    const int stays = log.Count("CollisionStay Floor");
    EXPECT_GT(stays, 30);

    // The stays are compared with the physics steps the world counted and not with the 6 frames,
    // so the check holds however many steps those frames run.
    const std::uint64_t before = Physics().stepCount();
    engine.Step(6);
    EXPECT_EQ(log.Count("CollisionStay Floor") - stays, static_cast<int>(Physics().stepCount() - before));

    ninja.GetComponent<Rigidbody2D>()->SetVelocity({0, 10});
    engine.Step(10);
    EXPECT_EQ(log.Changes(), (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
}

// One pairing of mover and block. Exactly one of the two is a trigger, as the block gets the
// opposite of moverIsTrigger.
struct TriggerPair {
    const char* name;
    RigidbodyType2D moverType;
    bool moverIsTrigger;
    // When false, the block has a collider but no rigid body, which makes it static.
    bool otherHasKinematicBody;
    bool moverKindBeforeItsBody = false; // its kind set while inactive, so its body is made kinematic
};

// A trigger fires between a trigger and any collider once one of the two has a rigid body,
// kinematic ones included: Box2D alone reports none of these pairs.
TEST_F(PhysicsContacts, TriggersFireBetweenKinematicAndStaticOrKinematicColliders)
{
    const TriggerPair cases[] = {
        {"kinematic trigger over a static block", RigidbodyType2D::Kinematic, true, false},
        {"kinematic block into a static trigger", RigidbodyType2D::Kinematic, false, false},
        {"kinematic trigger over a kinematic block", RigidbodyType2D::Kinematic, true, true},
        {"kinematic trigger made so before its body", RigidbodyType2D::Kinematic, true, false, true},
    };
    for (const TriggerPair& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& block = Block("Block", {0, 0}, {1, 1});
        block.GetComponent<BoxCollider2D>()->SetIsTrigger(!c.moverIsTrigger);
        if (c.otherHasKinematicBody)
            Body(block, RigidbodyType2D::Kinematic);
        ContactLog& blockLog = block.AddComponent<ContactLog>();

        GameObject& mover = Block("Mover", {-5, 0}, {1, 1}, "Spikes");
        mover.GetComponent<BoxCollider2D>()->SetIsTrigger(c.moverIsTrigger);
        if (c.moverKindBeforeItsBody)
            mover.SetActive(false);
        Body(mover, c.moverType).SetVelocity({5, 0}); // through the block within the second second
        // Matters only for the case switched off above, whose kinematic type is already set when
        // it becomes active.
        mover.SetActive(true);
        ContactLog& moverLog = mover.AddComponent<ContactLog>();

        // Both blocks are 1 wide, so they overlap while the mover's x lies between -1 and 1. At 5
        // units a second from x = -5 that is from 0.8 to 1.2 seconds, which leaves time for the
        // exit.
        engine.Step(120);
        EXPECT_EQ(moverLog.Changes(), (std::vector<std::string>{"TriggerEnter Block", "TriggerExit Block"}));
        EXPECT_EQ(blockLog.Changes(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
        EXPECT_GT(moverLog.Count("TriggerStay Block"), 0);
        engine->world().DestroyImmediate(block);
        engine->world().DestroyImmediate(mover);
    }
}

// Neither object has a rigid body, so no message is due, although one is a trigger and both end up
// in the same place.
TEST_F(PhysicsContacts, AStaticTriggerMovedByItsTransformOverAStaticBlockStaysSilent)
{
    GameObject& block = Block("Block", {0, 0}, {1, 1});
    ContactLog& log = block.AddComponent<ContactLog>();
    GameObject& zone = Block("Zone", {-5, 0}, {1, 1});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    // Lets the world take in the zone at x = -5 first. Without this step the zone would simply
    // start on top of the block, and the move would go untested.
    engine.Step();
    zone.transform().SetPosition({0, 0});
    engine.Step(3);
    // Reads messages and not Changes(), so a stay would fail the test too.
    EXPECT_TRUE(log.messages.empty());
}

// The ninja falls down a column: it touches the coin at the start, the saw spans -2.5 to -3.5, and
// the floor's top is at -4.5. At each of them a handler changes the world while messages are being
// sent.
TEST_F(PhysicsContacts, HandlersMayDestroyCreateAndDeactivateDuringTheMessages)
{
    GameObject& coin = Block("Coin", {0, -1}, {1, 1}, "Coin");
    coin.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& saw = Block("Saw", {0, -3}, {1, 1}, "Saw");
    saw.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    ContactLog& sawLog = saw.AddComponent<ContactLog>();
    Block("Floor", {0, -5}, {10, 1});

    GameObject& ninja = Ninja({0, 0});
    ContactLog& log = *ninja.GetComponent<ContactLog>();
    std::vector<std::string> told;
    // The ninja is destroyed by its own handler below and its log goes with it, so the messages
    // are also written to a vector owned by the test.
    log.alsoTo = &told;
    int spawned = 0;
    log.onTriggerEnter = [&](Collider2D& other) {
        if (other.CompareTag("Coin")) {
            // Takes effect at the end of the frame, so the coin still exists for the rest of this
            // handler.
            Destroy(other.gameObject());
            // At x = 3 it is clear of the fall line at x = 0, so neither the ninja nor the rays
            // below meet it.
            GameObject& sparkle = Block("Sparkle", {3, 3}, {0.5f, 0.5f});
            Body(sparkle);
            ++spawned;
        } else if (other.CompareTag("Saw")) {
            // Taken at once: the saw hears the ninja leave while the ninja is still being told.
            other.gameObject().SetActive(false);
            // The saw's log already holds its enter, so the saw was told before the ninja.
            EXPECT_EQ(sawLog.Changes(), std::vector<std::string>{"TriggerEnter Ninja"});
        }
    };
    log.onCollisionEnter = [&](const Collision2D& c) { Destroy(ninja); };

    engine.Step(90);
    EXPECT_EQ(spawned, 1);
    // The log passes on stays as well, and a bare vector has no Changes(), so they are dropped
    // here; their number depends on the speed of the fall.
    std::erase_if(told, [](const std::string& m) { return m.find("Stay") != std::string::npos; });
    EXPECT_EQ(told, (std::vector<std::string>{"TriggerEnter Coin", "TriggerExit Coin", "TriggerEnter Saw",
                                              "TriggerExit Saw", "CollisionEnter Floor"}));
    EXPECT_FALSE(Physics().Raycast({0, 10}, {0, -1}, 20, kAllLayers).collider == nullptr);
    EXPECT_EQ(Physics().Raycast({0, 10}, {0, -1}, 20, kAllLayers).tag(), "Ground"); // coin and ninja are gone
    // The saw still exists, but an inactive object's collider is not counted.
    EXPECT_EQ(Physics().colliderCount(), 2u);                                       // the floor and the sparkle
}

TEST_F(PhysicsContacts, DisablingAColliderTellsBothSidesAtOnce)
{
    // The ninja starts inside the zone and floats there without gravity, so its exits come only
    // from the switches made below.
    GameObject& zone = Block("Zone", {0, 0}, {2, 2}, "Spikes");
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ninja = Ninja({0, 0});
    ninja.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    CapsuleCollider2D& capsule = *ninja.GetComponent<CapsuleCollider2D>();
    engine.Step(2);
    ContactLog& log = *ninja.GetComponent<ContactLog>();
    ASSERT_EQ(log.Changes(), std::vector<std::string>{"TriggerEnter Zone"});

    // No step runs between this switch and the checks: the exits are delivered inside the call.
    capsule.SetEnabled(false);
    EXPECT_EQ(log.Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter Ninja", "TriggerExit Ninja"}));
    capsule.SetEnabled(true);
    engine.Step(2);
    EXPECT_EQ(log.Count("TriggerEnter Zone"), 2);

    // With a second zone, whichever zone hears first switches the other off while the ends of the
    // same removal are still being told.
    GameObject& second = Block("Second", {0, 0}, {2, 2}, "Spikes");
    second.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    ContactLog& secondLog = second.AddComponent<ContactLog>();
    engine.Step(2);
    zoneLog.onTriggerExit = [&](Collider2D&) { second.SetActive(false); };
    secondLog.onTriggerExit = [&](Collider2D&) { zone.SetActive(false); };
    // Cleared so that the sum below counts this removal alone.
    log.messages.clear();
    capsule.SetEnabled(false);
    // Which zone hears first is left open, so the sum is checked: the zone switched off meanwhile
    // must not give the ninja a second exit.
    EXPECT_EQ(log.Count("TriggerExit Zone") + log.Count("TriggerExit Second"), 1);
    // The capsule is off, and so is one zone. Had both zone handlers run, the count would be 0.
    EXPECT_EQ(Physics().colliderCount(), 1u);
}

TEST_F(PhysicsContacts, LayersThatIgnoreEachOtherPassThrough)
{
    // Set with 8 first and read back with 9 first at the end: the order of the pair does not
    // matter.
    Physics().IgnoreLayerCollision(8, 9);
    GameObject& floor = Block("Floor", {0, -1}, {10, 1});
    floor.SetLayer(9);
    GameObject& ninja = Ninja({0, 0});
    ninja.SetLayer(8);
    engine.Step(60);
    EXPECT_TRUE(ninja.GetComponent<ContactLog>()->messages.empty());
    // At y = -2 the capsule's upper end is at -1.5, level with the floor's underside, so anything
    // lower means it went right through.
    EXPECT_LT(ninja.transform().position().y, -2.0f);
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(9, 8));
}

} // namespace

namespace {

TEST_F(PhysicsContacts, GoneObjectsEndTheirContactsAndCanComeBack)
{
    GameObject& floor = Block("Floor", {0, -1}, {10, 1});
    GameObject& ninja = Ninja({0, 0});
    ContactLog& log = *ninja.GetComponent<ContactLog>();
    engine.Step(30);
    ASSERT_EQ(log.Changes(), std::vector<std::string>{"CollisionEnter Floor"});

    // A deactivated body takes its colliders along; the floor's side is told at once.
    ContactLog& floorLog = floor.AddComponent<ContactLog>();
    ninja.SetActive(false);
    EXPECT_EQ(floorLog.Changes(), std::vector<std::string>{"CollisionExit Ninja"});
    EXPECT_EQ(Physics().rigidbodyCount(), 0u);
    ninja.SetActive(true);
    engine.Step(30);
    EXPECT_EQ(floorLog.Changes(), (std::vector<std::string>{"CollisionExit Ninja", "CollisionEnter Ninja"}));

    // A destroyed floor goes at the end of the frame, and the ninja falls.
    Destroy(floor);
    engine.Step();
    EXPECT_EQ(log.Changes().back(), "CollisionExit Floor");
    const float y = ninja.transform().position().y;
    engine.Step(10);
    EXPECT_LT(ninja.transform().position().y, y - 0.05f);
}

// Same start, same steps, same world: replays and bots rely on it.
TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceEndsInTheSamePlace)
{
    // Builds, steps and drops an engine of its own, so the two runs share no world. The bodies go
    // with that engine, and only plain numbers are returned.
    auto run = [] {
        TestEngine engine;
        Block("Floor", {0, -1}, {20, 1});
        Block("Ledge", {2, 3}, {2, 0.5f});
        std::vector<Rigidbody2D*> bodies;
        // Crates start 0.7 apart sideways and 1 apart in height, with sideways speeds cycling
        // through -1, 0 and 1. For i = 5 that is x = 0.5, y = 10 and speed 1.
        for (int i = 0; i < 8; ++i) {
            GameObject& crate =
                Block("Crate", {-3.0f + static_cast<float>(i) * 0.7f, 5.0f + static_cast<float>(i)}, {0.5f, 0.5f});
            // Added directly and not through Body, which would freeze the rotation. These crates
            // may tumble, so their angle is part of the result.
            Rigidbody2D& rb = crate.AddComponent<Rigidbody2D>();
            rb.SetVelocity({static_cast<float>(i % 3) - 1.0f, 0});
            bodies.push_back(&rb);
        }
        engine.Step(200);
        std::vector<float> out;
        for (Rigidbody2D* rb : bodies) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->rotation());
        }
        return out;
    };
    // Compares 24 floats exactly, without a tolerance, so even a tiny drift between the runs
    // fails.
    EXPECT_EQ(run(), run());
}

} // namespace

namespace {

// The sword is a trigger on a child of the ninja's body: both objects hear what it touches.
TEST_F(PhysicsContacts, ChildCollidersTellTheirObjectAndTheirBodysObject)
{
    GameObject& ninja = Ninja({0, 0});
    ninja.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject& sword = CreateGameObject("Sword", &ninja.transform());
    sword.SetTag("PlayerSword");
    BoxCollider2D& blade = sword.AddComponent<BoxCollider2D>();
    blade.SetIsTrigger(true);
    // Moves the blade away from the body. The capsule ends at x = 0.25 and the enemy begins at
    // 1.25, so what the ninja hears can come only from the blade.
    blade.SetOffset({1.5f, 0});
    ContactLog& swordLog = sword.AddComponent<ContactLog>();
    EXPECT_EQ(blade.attachedRigidbody(), ninja.GetComponent<Rigidbody2D>());

    GameObject& enemy = Block("Enemy", {1.5f, 0}, {0.5f, 0.5f}, "Enemy");
    ContactLog& enemyLog = enemy.AddComponent<ContactLog>();
    engine.Step(2);
    EXPECT_EQ(swordLog.Changes(), std::vector<std::string>{"TriggerEnter Enemy"});
    EXPECT_EQ(ninja.GetComponent<ContactLog>()->Changes(), std::vector<std::string>{"TriggerEnter Enemy"});
    // The enemy hears one enter, named after the object that holds the collider and not after the
    // one that holds the body.
    EXPECT_EQ(enemyLog.Changes(), std::vector<std::string>{"TriggerEnter Sword"});
}

} // namespace

namespace {

TEST_F(PhysicsContacts, TriggersReachANinjaRestingLongOnAWall)
{
    Block("Wall", {1, 0}, {1, 10}, "Wall");
    // The wall's face is at 0.5 and the capsule's side at 0.24 + 0.25 = 0.49, so the ninja rests a
    // hair away from it with nothing to move it.
    GameObject& ninja = Ninja({0.24f, 0});
    Rigidbody2D& rb = *ninja.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({0, 0});
    engine.Step(120); // long past the time Box2D would let it sleep
    EXPECT_FALSE(rb.IsSleeping());

    // Two ways for a trigger without a body to reach a still ninja: the bullet is created on top
    // of it, while the spikes start out of reach at y = 5 and are moved there by their transform.
    GameObject& bullet = Block("Bullet", {0.24f, 0}, {0.2f, 0.2f}, "Bullet");
    bullet.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& spikes = Block("Spikes", {0.24f, 5}, {0.5f, 0.5f}, "Spikes");
    spikes.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    engine.Step(2);
    spikes.transform().SetPosition({0.24f, 0.3f});
    engine.Step(2);
    const ContactLog& log = *ninja.GetComponent<ContactLog>();
    EXPECT_EQ(log.Count("TriggerEnter Bullet"), 1);
    EXPECT_EQ(log.Count("TriggerEnter Spikes"), 1);
}

} // namespace

namespace {

TEST_F(PhysicsContacts, TurningIntoATriggerEndsTheContactAndBeginsATriggerOne)
{
    Block("Floor", {0, -1}, {10, 1});
    GameObject& ninja = Ninja({0, 0});
    engine.Step(30);
    ContactLog& log = *ninja.GetComponent<ContactLog>();
    // The handler of the end switches the collider off: nothing of it may stay behind in the world.
    int ends = 0;
    CapsuleCollider2D& capsule = *ninja.GetComponent<CapsuleCollider2D>();
    struct Switcher : ComponentOf<Switcher> {
        int* ends = nullptr;
        void OnCollisionExit2D(const Collision2D& c) override
        {
            ++*ends;
            // In this handler otherCollider is the ninja's own capsule, as the empty overlap at
            // its place shows further down.
            c.otherCollider->SetEnabled(false);
        }
    };
    ninja.AddComponent<Switcher>().ends = &ends;
    // Ends the solid contact inside the call, without a step, so the handler disables the capsule
    // while its kind is still being changed.
    capsule.SetIsTrigger(true);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.Changes(), (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor"}));
    // Only the floor is left: changing the kind must not put the capsule back once the handler has
    // disabled it.
    EXPECT_EQ(Physics().colliderCount(), 1u);
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f), nullptr);

    // The trigger setting outlives the disabling, so the same touch now arrives as a trigger
    // enter.
    capsule.SetEnabled(true);
    engine.Step(2);
    EXPECT_EQ(log.Changes().back(), "TriggerEnter Floor");
}

} // namespace
