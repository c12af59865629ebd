#pragma once

// The simulated space under the physics subsystem: one b2World, the collider shapes keyed by their
// owners, the layer collision matrix, contact bookkeeping and the queries. It knows nothing of game
// objects, so it can be driven and tested on its own.
//
// Box2D must never see its world change inside its own callbacks, so the space installs no contact
// listener at all: after each step it reads the touching pairs and compares them with the last
// step's, queueing begin, stay and end events for the caller to poll once the step is over. Pollers
// may then create, move or remove anything.

#include "platform/physics/PhysicsTypes.h"

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSpace {
public:
    PhysicsSpace();
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    // --- Bodies -------------------------------------------------------------------------------
    b2Body* CreateBody(const BodyDesc& desc);
    // Removes the body with all its shapes; returns the end events owed to their partners (see
    // RemoveShape).
    std::vector<ContactEvent> DestroyBody(b2Body* body);
    // Gives a dynamic body exactly this mass, keeping the centre of mass of its shapes.
    static void SetBodyMass(b2Body* body, float mass);
    // Changes a body's kind; Box2D recomputes its mass, so a dynamic body's is given again.
    void SetBodyKind(b2Body* body, BodyKind kind, float mass);

    // --- Shapes -------------------------------------------------------------------------------
    // Adds a collider's shape to a body; toBody carries the collider's local space into the body's.
    // A capsule becomes a box and two circles, all under the one key. Returns false for a shape too
    // small to simulate: it stays registered without fixtures, so that a reshape can bring it back.
    bool AddShape(b2Body* body, ShapeKey key, const ShapeDesc& desc, const Affine2& toBody);
    // Rebuilds a registered shape, possibly on another body, keeping its pairs: a pair still touching
    // after the change goes on staying instead of ending and beginning again.
    bool ReshapeShape(ShapeKey key, b2Body* body, const ShapeDesc& desc, const Affine2& toBody);
    // Removes a collider's shape. The returned end events are those of pairs whose begin was already
    // handed out; the caller delivers them to the partner at once, while the owner still exists.
    // Pending events of the shape that were not handed out yet are dropped.
    std::vector<ContactEvent> RemoveShape(ShapeKey key);
    bool HasShape(ShapeKey key) const;
    b2Body* BodyOf(ShapeKey key) const;
    bool IsTrigger(ShapeKey key) const;
    int LayerOf(ShapeKey key) const;
    void SetShapeLayer(ShapeKey key, int layer);

    // --- Settings ------------------------------------------------------------------------------
    void SetGravity(b2Vec2 gravity);
    b2Vec2 gravity() const;
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    LayerMask CollisionMaskOf(int layer) const;
    // Queries see trigger colliders, and a ray that starts inside a collider reports it at distance 0
    // with the normal against the ray, as the conventional engine does by default.
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // --- Stepping and events --------------------------------------------------------------------
    void Step(float dt);
    // Time spent inside Box2D's own step since the space was made, so that a benchmark can tell
    // Box2D's share of a frame from the engine's and the game's.
    std::chrono::nanoseconds box2dStepTime() const { return box2dStepTime_; }
    // Hands out the next event of the last step; false when none is left. Events of shapes removed
    // since the step are skipped.
    bool PollEvent(ContactEvent& out);

    // --- Queries ---------------------------------------------------------------------------------
    std::optional<RayHit> RayCast(b2Vec2 origin, b2Vec2 direction, float distance, LayerMask mask) const;
    // One hit per collider (its nearest), nearest first.
    std::vector<RayHit> RayCastAll(b2Vec2 origin, b2Vec2 direction, float distance, LayerMask mask) const;
    std::vector<ShapeKey> OverlapCircleAll(b2Vec2 centre, float radius, LayerMask mask) const;
    std::optional<ShapeKey> OverlapCircle(b2Vec2 centre, float radius, LayerMask mask) const;

    b2World& world() { return world_; }
    const b2World& world() const { return world_; }

private:
    struct Shape;
    struct PairId {
        ShapeKey lo = 0, hi = 0;
        bool operator==(const PairId&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairId& p) const noexcept;
    };
    struct PairState {
        bool entered = false;       // its begin was handed out
        std::uint64_t seen = 0;     // the last step it touched in
        std::size_t eventIndex = 0; // its event in this step's queue
    };
    class LayerFilter : public b2ContactFilter {
    public:
        explicit LayerFilter(const PhysicsSpace& space) : space_(space) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    private:
        const PhysicsSpace& space_;
    };

    static Shape* ShapeOf(const b2Fixture* fixture);
    bool BuildFixtures(Shape& shape, const ShapeDesc& desc, const Affine2& toBody);
    static void DestroyFixtures(Shape& shape);
    bool PassesQueryFilter(const b2Fixture* fixture, LayerMask mask) const;
    void Refilter(Shape& shape);
    // The pair touched in this step; contact gives the points of a solid pair (normal from a to b).
    void RecordTouch(Shape& a, Shape& b, bool trigger, const b2Contact* contact);
    void RecordTouchingContacts();
    void RecordKinematicTriggerPairs();
    const std::vector<b2Body*>& KinematicBodies();
    void RecordEnds();
    ContactEvent EndOf(const PairId& pair) const;
    void StartInsideHits(b2Vec2 origin, b2Vec2 direction, LayerMask mask, std::vector<RayHit>& hits) const;

    b2World world_;
    LayerFilter filter_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::unordered_map<ShapeKey, std::unique_ptr<Shape>> shapes_;
    std::unordered_set<ShapeKey> bare_; // shapes too small to have fixtures
    std::unordered_map<PairId, PairState, PairHash> pairs_;
    // The kinematic bodies in the order of Box2D's body list (newest first), so that their trigger
    // pairs are recorded in the same order as a walk of every body would find them. Rebuilt from
    // that list after a change of kind.
    std::vector<b2Body*> kinematicBodies_;
    bool kinematicBodiesStale_ = false;
    std::vector<ContactEvent> events_;
    std::size_t nextEvent_ = 0;
    std::uint64_t stepIndex_ = 0;
    std::chrono::nanoseconds box2dStepTime_{0};
};

} // namespace engine
