#pragma once

#include "platform/Math.h"
#include "platform/Subsystem.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSpace.h"
#include "platform/physics/RaycastHit2D.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider2D;
class Engine;
class Rigidbody2D;

// The engine's 2D physics: the colliders and rigid bodies of every live object, stepped once per
// fixed step after the components' FixedUpdate, and the static queries (ray casts, overlaps).
//
// A step first carries moved transforms into their bodies, then steps Box2D, writes the bodies'
// positions back to their transforms and only then delivers the contact and trigger messages it
// recorded, so a handler may create, destroy, move, enable or disable anything. A collider that is
// disabled or destroyed tells its partners at once that their contact ended (OnCollisionExit2D,
// OnTriggerExit2D).
class PhysicsWorld : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Called by the frame loop once per fixed step, after the components' FixedUpdate.
    void OnFixedStep(float dt) override;

    // ---- settings ---------------------------------------------------------------------------------
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    // Colliders on these two layers pass through each other and never trigger each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool queriesHitTriggers() const { return space_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { space_.queriesHitTriggers = hit; }
    bool queriesStartInColliders() const { return space_.queriesStartInColliders; }
    void SetQueriesStartInColliders(bool hit) { space_.queriesStartInColliders = hit; }

    // The project's physics settings, read from "config/physics" when the world is made:
    //   {"gravity": [0, -9.81], "layers": {"8": "Enemy"}, "ignoreCollisions": [["Enemy", "Enemy"]]}
    // A member that is wrong is logged with the file's name and skipped; the rest still applies.
    void ApplySettings(const nlohmann::json& settings, const std::string& file);

    // Layer names, for masks built by name. Layers 0, 1, 2, 4 and 5 carry the conventional names
    // ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the settings name the others.
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    // -1 for a name no layer carries.
    int NameToLayer(std::string_view name) const;
    // The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    // ---- queries ----------------------------------------------------------------------------------
    // Queries first carry moved transforms and changed layers into the world, so they see objects
    // where the game just put them, also between physics steps.
    // The nearest collider along the ray; a ray that starts inside a collider hits it at distance 0.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         LayerMask mask = kDefaultRaycastLayers);
    // Every collider along the ray, once each at its nearest point, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                         LayerMask mask = kDefaultRaycastLayers);
    Collider2D* OverlapCircle(Vector2 centre, float radius, LayerMask mask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, LayerMask mask = kDefaultRaycastLayers);
    // The shapes a circle overlaps as of the last step, without carrying moved transforms first:
    // the cheap form for planners that ask thousands of times a frame and remember what each shape
    // is. OverlapCircleAll names the colliders of the same shapes in the same order.
    std::vector<ShapeKey> OverlapCircleShapes(Vector2 centre, float radius,
                                              LayerMask mask = kDefaultRaycastLayers) const;

    // Carries moved transforms and changed layers into the bodies now; steps and queries do it
    // themselves.
    void SyncTransforms();

    std::uint64_t stepCount() const { return steps_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t rigidbodyCount() const { return bodies_.size(); }
    PhysicsSpace& space() { return space_; }

    // ---- used by the physics components -------------------------------------------------------
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Rebuilds a registered collider after a change of its shape or its trigger flag.
    void Rebuild(Collider2D& collider);
    // Drops a collider freed without hooks (engine tear-down); nobody is told.
    void Forget(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);
    // Moves the body to its transform now (a teleport).
    void PullFromTransform(Rigidbody2D& body);

private:
    static ShapeKey KeyOf(const Collider2D& collider);
    Collider2D& ColliderOf(ShapeKey key) const { return *byKey_.at(key); }

    Rigidbody2D* CarrierOf(const Collider2D& collider) const;
    void Place(Collider2D& collider);
    void MoveToCarrier(Collider2D& collider, Rigidbody2D* carrier);
    std::vector<ContactEvent> Unlink(Collider2D& collider);
    void UnlinkBody(Rigidbody2D& body);
    static Affine2 PlacementOf(const Collider2D& collider, const b2Body& body);
    static void RefreshMass(Rigidbody2D* body);
    template <typename T> static void SwapRemove(std::vector<T*>& list, T& item);

    void PullBodies();
    void Deliver(const ContactEvent& ev);
    void DeliverEnds(const std::vector<ContactEvent>& ends, Collider2D& removed, ShapeKey removedKey,
                     Rigidbody2D* removedCarrier);
    // Tells `self`'s object (and its carrier's object) about a change with `other`. The carriers are
    // passed because a collider being removed has already left its body. `selfIsA` says which side
    // of the event self is on; at removals, objects being destroyed are not told.
    void Tell(Collider2D& self, Rigidbody2D* selfCarrier, Collider2D& other, Rigidbody2D* otherCarrier,
              const ContactEvent& ev, bool selfIsA, bool atRemoval);
    RaycastHit2D ToHit(const RayHit& hit) const;
    void ApplyLayerNames(const nlohmann::json& layers, const std::string& file);
    void ApplyIgnoredPairs(const nlohmann::json& pairs, const std::string& file);

    Engine& engine_;
    PhysicsSpace space_;
    std::vector<Collider2D*> colliders_;
    std::unordered_map<ShapeKey, Collider2D*> byKey_;
    ShapeKey nextKey_ = 1;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> upToDateScratch_; // PullBodies' list, kept to spare an allocation a step
    std::array<std::string, kLayerCount> layerNames_;
    std::uint64_t steps_ = 0;
    // The world's placement changes when the last walk of SyncTransforms began (or when the
    // write-back after a step left everything in step).
    std::uint64_t syncedPlacements_ = ~std::uint64_t{0};
};

} // namespace engine
