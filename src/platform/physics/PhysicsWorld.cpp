/*
 * Links enabled colliders and rigid bodies to a PhysicsSpace, carrying poses into it and poses,
 * hits and contacts back out. A fixed step pushes changed transforms in, steps the space, writes
 * moved bodies back and only then tells the handlers about contacts. The space knows colliders by
 * key; byKey_ leads back to the component. Each component's link_ remembers its body, list index
 * and the transform version last seen, so unchanged objects are skipped. Handlers may add, move or
 * remove components while being told, so link state is checked or looked up again around those
 * calls.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Slack per coordinate when comparing placements. PlacementOf recomputes them from matrices and
// rotations, so equal placements differ by rounding; an exact test would rebuild shapes over
// noise. A shift of 0.000005 is ignored, one of 0.00002 triggers a rebuild.
constexpr float kPlacementTolerance = 1e-5f;
constexpr const char* kSettingsPath = "config/physics";

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

bool Near(b2Vec2 a, b2Vec2 b)
{
    return std::fabs(a.x - b.x) <= kPlacementTolerance && std::fabs(a.y - b.y) <= kPlacementTolerance;
}
bool SamePlacement(const Affine2& a, const Affine2& b)
{
    // The second argument in use is the placement the shape was last built with, not the last one
    // looked at, so slow drift adds up and is caught once it passes the tolerance.
    return Near(a.ex, b.ex) && Near(a.ey, b.ey) && Near(a.t, b.t);
}

// Calls `fn` on every enabled component of the object, including ones added during the calls.
template <typename F> void ForEachEnabled(GameObject& object, F&& fn)
{
    // Goes by index and reads the size each pass, because a handler that adds a component may
    // reallocate the list and invalidate iterators.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // Tested right before each call, so a component that an earlier handler disabled is passed
        // over.
        if (c.isActiveAndEnabled())
            fn(c);
    }
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine)
{
    // The built-in names come before the settings, so a settings file can rename these layers, and
    // can name them in ignoreCollisions without listing them first.
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    // Settings are optional: when LoadJson returns nothing the defaults stand, and an exception
    // from loading is logged instead of leaving the constructor.
    try {
        if (std::optional<nlohmann::json> settings = engine.resources().LoadJson(kSettingsPath)) {
            ApplySettings(*settings, kSettingsPath);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[PhysicsWorld] ") + e.what());
    }
}

void PhysicsWorld::ApplySettings(const nlohmann::json& settings, const std::string& file)
{
    if (!settings.is_object()) {
        Log::Error("[PhysicsWorld] " + file + ": expected an object");
        return;
    }
    // Layers first: the collision pairs name them.
    auto apply = [&](const char* key, auto&& use) {
        auto it = settings.find(key);
        if (it == settings.end())
            return;
        // Each member is guarded by itself, so a malformed gravity is logged while the layers and
        // pairs still apply. Whatever a member had applied before it threw stays applied.
        try {
            use(*it);
        } catch (const std::exception& e) {
            Log::Error("[PhysicsWorld] " + file + " member '" + key + "': " + e.what());
        }
    };
    apply("layers", [&](const nlohmann::json& v) { ApplyLayerNames(v, file); });
    apply("gravity", [&](const nlohmann::json& v) { SetGravity(v.get<Vector2>()); });
    apply("ignoreCollisions", [&](const nlohmann::json& v) { ApplyIgnoredPairs(v, file); });
    // Reports misspelt members, which would otherwise have no effect and give no sign of it.
    for (const auto& [key, value] : settings.items()) {
        if (key != "layers" && key != "gravity" && key != "ignoreCollisions") {
            Log::Error("[PhysicsWorld] " + file + ": unknown member '" + key + "'");
        }
    }
}

void PhysicsWorld::ApplyLayerNames(const nlohmann::json& layers, const std::string& file)
{
    // The member names are the layer numbers as text. For a JSON array items() yields the indices
    // instead, so a plain list of names fills the layers from 0 upward.
    for (const auto& [number, name] : layers.items()) {
        std::size_t used = 0;
        int layer = -1;
        try {
            layer = std::stoi(number, &used);
        } catch (const std::exception&) {
        }
        // The length check rejects trailing characters: "3x" parses as 3 but uses one character of
        // two. When stoi throws, layer is still -1 and is rejected here as well.
        if (used != number.size() || layer < 0 || layer >= kLayerCount || !name.is_string()) {
            Log::Error("[PhysicsWorld] " + file + " layer '" + number + "': expected a number 0-31 and a name");
            continue;
        }
        SetLayerName(layer, name.get<std::string>());
    }
}

void PhysicsWorld::ApplyIgnoredPairs(const nlohmann::json& pairs, const std::string& file)
{
    for (const nlohmann::json& pair : pairs) {
        // An entry that is not a list of strings throws here, which ends the loop and is logged by
        // ApplySettings; the pairs before it stay in force. A wrong count or an unknown name only
        // skips its own entry.
        const auto names = pair.get<std::vector<std::string>>();
        const int a = names.size() == 2 ? NameToLayer(names[0]) : -1;
        const int b = names.size() == 2 ? NameToLayer(names[1]) : -1;
        if (a < 0 || b < 0) {
            Log::Error("[PhysicsWorld] " + file + " ignoreCollisions: " + pair.dump() +
                       " is not a pair of layer names");
            continue;
        }
        IgnoreLayerCollision(a, b);
    }
}

// Every component is gone by now (the engine frees objects before its subsystems).
PhysicsWorld::~PhysicsWorld() = default;

// ---- settings ---------------------------------------------------------------------------------

Vector2 PhysicsWorld::gravity() const { return FromB2(space_.gravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { space_.SetGravity(ToB2(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    // The space stores whether two layers collide, the opposite of this flag, hence the negation
    // here and in the getter.
    space_.SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // A layer out of range counts as not ignored.
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount)
        return false;
    return !space_.LayersCollide(layerA, layerB);
}

void PhysicsWorld::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("[PhysicsWorld] SetLayerName(" + std::to_string(layer) + ") no such layer");
        return;
    }
    // Renaming affects name lookups only; masks and the collision matrix work by number.
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& PhysicsWorld::LayerToName(int layer) const
{
    // The result is a reference, so the answer for a layer out of range needs a string that
    // outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? layerNames_[static_cast<std::size_t>(layer)] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const
{
    // Without this test an empty name would match the first layer that has no name.
    if (name.empty())
        return -1;
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames_[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const
{
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // Unknown names add no bit, so a list without a known name gives an empty mask. With the
        // built-in names, "Water" and "UI" are layers 4 and 5 and give 16 + 32 = 48.
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= LayerMask{1} << layer;
    }
    return mask;
}

// ---- queries ------------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::ToHit(const RayHit& hit) const
{
    // The key resolves because Unlink takes the shape out of the space before it drops the key
    // from byKey_.
    return RaycastHit2D{&ColliderOf(hit.key), FromB2(hit.point), FromB2(hit.normal), hit.distance, hit.fraction};
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    // Brings the space up to date first, so that the ray meets objects where their transforms are
    // now, even between steps. This costs one comparison when nothing has moved.
    SyncTransforms();
    std::optional<RayHit> hit = space_.RayCast(ToB2(origin), ToB2(direction), distance, mask);
    return hit ? ToHit(*hit) : RaycastHit2D{};
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    SyncTransforms();
    std::vector<RaycastHit2D> hits;
    for (const RayHit& hit : space_.RayCastAll(ToB2(origin), ToB2(direction), distance, mask))
        hits.push_back(ToHit(hit));
    return hits;
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 centre, float radius, LayerMask mask)
{
    SyncTransforms();
    std::optional<ShapeKey> key = space_.OverlapCircle(ToB2(centre), radius, mask);
    return key ? &ColliderOf(*key) : nullptr;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask)
{
    SyncTransforms();
    std::vector<Collider2D*> out;
    for (ShapeKey key : space_.OverlapCircleAll(ToB2(centre), radius, mask))
        out.push_back(&ColliderOf(key));
    return out;
}

// ---- colliders ----------------------------------------------------------------------------------

std::vector<ShapeKey> PhysicsWorld::OverlapCircleShapes(Vector2 centre, float radius, LayerMask mask) const
{
    // Does not sync, unlike the queries that return colliders: it answers from where the shapes
    // stand in the space, so transforms moved since the last sync are not seen.
    return space_.OverlapCircleAll(ToB2(centre), radius, mask);
}

ShapeKey PhysicsWorld::KeyOf(const Collider2D& collider) { return collider.link_.key; }

// The nearest enabled rigid body on the collider's object or above it.
Rigidbody2D* PhysicsWorld::CarrierOf(const Collider2D& collider) const
{
    // The search starts at the collider's own object, so a body there wins over one on a parent. A
    // body marked leaving is passed over even though it still exists, which lets its colliders
    // find the next one up while it is being unregistered.
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            if (rb && rb->link_.body && !rb->link_.leaving)
                return rb;
        }
    }
    return nullptr;
}

// The collider's local space in its body's: the body's pose undone from the collider's world
// matrix, which leaves the scale, the mirroring and where it sits on a carrier.
Affine2 PhysicsWorld::PlacementOf(const Collider2D& collider, const b2Body& body)
{
    const Affine& m = collider.transform().LocalToWorld();
    const b2Transform& xf = body.GetTransform();
    Affine2 placement;
    // Columns 0 and 1 of the world matrix are the images of the local x and y axes, column 3 that
    // of the origin. Take a body at (10, 0) turned by 90 degrees and a collider at (10, 3) with
    // the same turn and scale 2: its columns (0, 2) and (-2, 0) become (2, 0) and (0, 2), and its
    // offset (0, 3) becomes (3, 0).
    placement.ex = b2MulT(xf.q, b2Vec2(m.m[0][0], m.m[1][0]));
    placement.ey = b2MulT(xf.q, b2Vec2(m.m[0][1], m.m[1][1]));
    placement.t = b2MulT(xf.q, b2Vec2(m.m[0][3], m.m[1][3]) - xf.p);
    return placement;
}

void PhysicsWorld::RefreshMass(Rigidbody2D* body)
{
    // Box2D recomputes a body's mass when its fixtures change, so the mass set on the component
    // has to be given again after every change of shapes. Null is accepted for a collider without
    // a carrier.
    if (body && body->link_.body)
        PhysicsSpace::SetBodyMass(body->link_.body, body->mass_);
}

template <typename T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item)
{
    // Fills the gap with the last item, so removal takes constant time but does not keep the
    // order. Removing index 1 of four moves item 3 to index 1 and corrects its stored index, on
    // which its own removal will depend.
    const std::size_t i = item.link_.index;
    list[i] = list.back();
    list[i]->link_.index = i;
    list.pop_back();
}

void PhysicsWorld::MoveToCarrier(Collider2D& collider, Rigidbody2D* carrier)
{
    // Keeps the two sides of the relation in agreement: the collider's pointer to its body and the
    // body's list of colliders. The early return stops a collider placed again on the same body
    // from being listed twice. Masses are left to the caller.
    Rigidbody2D* previous = collider.link_.rigidbody;
    if (previous == carrier)
        return;
    if (previous)
        std::erase(previous->link_.colliders, &collider);
    if (carrier)
        carrier->link_.colliders.push_back(&collider);
    collider.link_.rigidbody = carrier;
}

// Builds the collider's shape on the body that should carry it: its rigid body's, or a static
// body of its own at its transform.
void PhysicsWorld::Place(Collider2D& collider)
{
    ColliderLinkState& link = collider.link_;
    const ShapeKey key = KeyOf(collider);
    // A collider turning into a trigger (or back) ends its contacts and begins afresh. The ends are
    // told first, and the handlers may change anything, so the placing starts over after them.
    if (space_.HasShape(key) && space_.IsTrigger(key) != collider.isTrigger()) {
        // The shape leaves the space before the handlers run. The second Place reads the key
        // afresh, since a handler may have unregistered the collider and registered it again under
        // a new one, and is skipped if the collider is no longer registered.
        DeliverEnds(space_.RemoveShape(key), collider, key, link.rigidbody);
        if (link.world)
            Place(collider);
        return;
    }

    // Kept because MoveToCarrier overwrites the link, while the old carrier's mass still has to be
    // restored below.
    Rigidbody2D* previous = link.rigidbody;
    Rigidbody2D* carrier = CarrierOf(collider);
    b2Body* body = carrier ? carrier->link_.body : link.ownBody;
    if (!body) {
        BodyDesc desc;
        desc.position = ToB2(collider.transform().position());
        desc.angle = collider.transform().rotationZ() * Mathf::Deg2Rad;
        body = link.ownBody = space_.CreateBody(desc);
    }

    const ShapeDesc desc = collider.shapeDesc();
    const Affine2 placement = PlacementOf(collider, *body);
    // Reshaping, even onto another body, keeps running contacts going; removing and adding the
    // shape would end them and begin them again.
    if (space_.HasShape(key))
        space_.ReshapeShape(key, body, desc, placement);
    else
        space_.AddShape(body, key, desc, placement);

    // These are the values SyncTransforms compares against, so they must describe exactly what was
    // just built.
    link.body = body;
    link.placement = placement;
    link.layer = desc.layer;
    link.checkedVersion = collider.transform().version();
    MoveToCarrier(collider, carrier);
    // Comes after the reshape has moved the shape to the carrier. Destroyed earlier, the static
    // body would take the shape and its contact pairs with it.
    if (carrier && link.ownBody) {
        space_.DestroyBody(link.ownBody);
        link.ownBody = nullptr;
    }
    // The carrier is refreshed even when it is the same as before, because rebuilding the shape
    // changed its fixtures. A former carrier has lost fixtures and needs its mass back too.
    RefreshMass(carrier);
    if (previous != carrier)
        RefreshMass(previous);
}

void PhysicsWorld::Register(Collider2D& collider)
{
    if (collider.link_.world)
        return;
    collider.link_.world = this;
    // Keys count upward, so a collider that registers again gets a new one and events recorded
    // under its old key cannot be taken for its own.
    collider.link_.key = nextKey_++;
    collider.link_.index = colliders_.size();
    colliders_.push_back(&collider);
    byKey_.emplace(collider.link_.key, &collider);
    Place(collider);
}

std::vector<ContactEvent> PhysicsWorld::Unlink(Collider2D& collider)
{
    // Removes every trace of the collider without calling a handler and returns the end events
    // still owed. The order matters: the shape, the list and the map are found through the link's
    // key and index, so the link is reset last. A cleared link is what marks the collider as
    // unregistered.
    std::vector<ContactEvent> ends = space_.RemoveShape(KeyOf(collider));
    ColliderLinkState& link = collider.link_;
    Rigidbody2D* carrier = link.rigidbody;
    MoveToCarrier(collider, nullptr);
    RefreshMass(carrier);
    if (link.ownBody)
        space_.DestroyBody(link.ownBody);
    SwapRemove(colliders_, collider);
    byKey_.erase(link.key);
    link = ColliderLinkState{};
    return ends;
}

void PhysicsWorld::Unregister(Collider2D& collider)
{
    if (!collider.link_.world)
        return;
    // Copied first because Unlink clears the link, while the end messages still have to name the
    // old key and carrier. The handlers run once the collider is completely out.
    Rigidbody2D* carrier = collider.link_.rigidbody;
    const ShapeKey key = collider.link_.key;
    const std::vector<ContactEvent> ends = Unlink(collider);
    DeliverEnds(ends, collider, key, carrier);
}

void PhysicsWorld::Rebuild(Collider2D& collider)
{
    if (collider.link_.world)
        Place(collider);
}

void PhysicsWorld::Forget(Collider2D& collider)
{
    // The silent counterpart of Unregister: the end events are dropped and no handler is called.
    if (collider.link_.world)
        Unlink(collider);
}

// ---- rigid bodies -------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody2D& rb)
{
    if (rb.link_.world)
        return;
    RigidbodyLinkState& link = rb.link_;
    link.world = this;
    link.index = bodies_.size();
    bodies_.push_back(&rb);

    const Transform& t = rb.transform();
    BodyDesc desc;
    desc.kind = ToBodyKind(rb.bodyType_);
    desc.position = ToB2(t.position());
    desc.angle = t.rotationZ() * Mathf::Deg2Rad;
    desc.velocity = ToB2(rb.velocity_);
    desc.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    desc.gravityScale = rb.gravityScale_;
    desc.linearDrag = rb.drag_;
    desc.angularDrag = rb.angularDrag_;
    desc.fixedRotation = rb.freezeRotation_;
    desc.continuous = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    // The body must exist before the colliders are placed below, since CarrierOf passes over a
    // rigid body without one.
    link.body = space_.CreateBody(desc);
    // Marks the starting pose as already exchanged, so that the next sync does not teleport the
    // body. The position and angle are read back from Box2D so that PullBodies can compare them
    // exactly.
    link.writtenVersion = t.version();
    link.writtenPosition = link.body->GetPosition();
    link.writtenAngle = link.body->GetAngle();

    // Colliders already enabled below it move onto it.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
        // A collider with a nearer rigid body between it and this one stays where it is.
        if (c->link_.world && CarrierOf(*c) == &rb)
            Place(*c);
    }
    // Placing already sets the mass; this covers a body that gains no collider here.
    RefreshMass(&rb);
}

void PhysicsWorld::UnlinkBody(Rigidbody2D& rb)
{
    RigidbodyLinkState& link = rb.link_;
    // Saves the motion, turning radians back into degrees, before the body is gone. Register
    // starts from these fields, so a body that is disabled and enabled again goes on with the same
    // velocity.
    rb.velocity_ = FromB2(link.body->GetLinearVelocity());
    rb.angularVelocity_ = link.body->GetAngularVelocity() * Mathf::Rad2Deg;
    space_.DestroyBody(link.body);
    SwapRemove(bodies_, rb);
    link = RigidbodyLinkState{};
}

void PhysicsWorld::Unregister(Rigidbody2D& rb)
{
    if (!rb.link_.world)
        return;
    // From here CarrierOf passes this body over, yet the Box2D body lives on until the end, so
    // that shapes can move off it with their contacts intact.
    rb.link_.leaving = true;
    // Colliders still enabled move to a body further up or become static; the others leave now,
    // telling their partners.
    const std::vector<Collider2D*> carried = rb.link_.colliders;
    // Walks a copy, because placing or unregistering a collider edits the body's own list.
    for (Collider2D* c : carried) {
        if (!c->link_.world || c->link_.rigidbody != &rb)
            continue; // a handler took it already
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroying())
            Place(*c);
        else
            Unregister(*c);
    }
    UnlinkBody(rb);
}

void PhysicsWorld::Forget(Rigidbody2D& rb)
{
    if (!rb.link_.world)
        return;
    const std::vector<Collider2D*> carried = rb.link_.colliders;
    // The colliders go with the body and are not placed elsewhere, and their end events are
    // dropped, so no handler runs.
    for (Collider2D* c : carried)
        Unlink(*c);
    UnlinkBody(rb);
}

void PhysicsWorld::PullFromTransform(Rigidbody2D& rb)
{
    RigidbodyLinkState& link = rb.link_;
    if (!link.body)
        return;
    const Transform& t = rb.transform();
    // A teleport: the body keeps its velocity. SetTransform does not wake a sleeping body, which
    // could then hang in the air at its new place, so it is woken explicitly.
    link.body->SetTransform(ToB2(t.position()), t.rotationZ() * Mathf::Deg2Rad);
    link.body->SetAwake(true);
    link.writtenVersion = t.version();
    link.writtenPosition = link.body->GetPosition();
    link.writtenAngle = link.body->GetAngle();
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt)
{
    // The sync lets the step start from the poses the game has set. PullBodies comes before the
    // events so that handlers see transforms as they are after the step; what the handlers move
    // reaches the space at the next sync.
    SyncTransforms();
    space_.Step(dt);
    ++steps_;
    PullBodies();
    ContactEvent ev;
    while (space_.PollEvent(ev))
        Deliver(ev);
}

// Transforms moved since the last step carry their bodies along: rigid bodies teleport, static
// colliders move their own bodies, and a collider whose scale, mirroring or place on its carrier
// changed is rebuilt.
void PhysicsWorld::SyncTransforms()
{
    // Nothing moved or changed layer since the last walk began: every body and shape is where its
    // object is. Queries ask many times a frame, most often with nothing moved in between.
    const std::uint64_t changes = engine_.world().placementChanges();
    if (changes == syncedPlacements_)
        return;
    // Stored before the walk, so a change made by a handler during it leaves the counter ahead and
    // the next sync walks again.
    syncedPlacements_ = changes;
    // Bodies go first, because the colliders' placements are measured against them. With a body
    // still at its old pose, each collider it carries would seem displaced and be rebuilt.
    for (Rigidbody2D* rb : bodies_) {
        if (rb->transform().version() != rb->link_.writtenVersion)
            PullFromTransform(*rb);
    }
    // Goes by index because Place may run handlers, and those may add to this list or remove from
    // it.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        ColliderLinkState& link = c.link_;
        // Every collider is looked at every step: its object is read straight, not through calls.
        const GameObject& object = c.gameObject();
        // A new layer only changes what the shape may touch, so it is set on the existing shape
        // without a rebuild.
        if (const int layer = object.layer(); layer != link.layer) {
            space_.SetShapeLayer(KeyOf(c), layer);
            link.layer = layer;
        }
        const std::uint64_t version = object.transform().version();
        if (version == link.checkedVersion)
            continue;
        link.checkedVersion = version;
        // Moved before the comparison below, so that a plain move or turn needs no rebuild: a wall
        // going from (0, 0) to (5, 0) takes its body along and its offset stays (0, 0). Doubling
        // its scale changes the axes from length 1 to 2, and the shape is rebuilt.
        if (link.ownBody) {
            link.ownBody->SetTransform(ToB2(c.transform().position()), c.transform().rotationZ() * Mathf::Deg2Rad);
        }
        // A reparented collider may have found or lost a carrier.
        if (CarrierOf(c) != link.rigidbody || !SamePlacement(PlacementOf(c, *link.body), link.placement))
            Place(c);
    }
}

// Moving bodies write their poses back. The colliders they carry move rigidly with them, so those
// that were up to date stay so.
void PhysicsWorld::PullBodies()
{
    std::vector<Collider2D*>& upToDate = upToDateScratch_;
    // Writing a childless body's pose changes its own transform only, and its colliders are then
    // marked up to date: what was in step before the write-back still is after it.
    bool staysInStep = engine_.world().placementChanges() == syncedPlacements_;
    for (Rigidbody2D* rb : bodies_) {
        RigidbodyLinkState& link = rb->link_;
        const b2Body& body = *link.body;
        if (body.GetType() == b2_staticBody)
            continue;
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        // Exact comparison works because the stored values were read from this same body. A body
        // at rest or asleep returns the same numbers, and its transform is left untouched.
        const bool moved = p.x != link.writtenPosition.x || p.y != link.writtenPosition.y;
        const bool turned = angle != link.writtenAngle;
        if (!moved && !turned)
            continue;

        upToDate.clear();
        // Collected before the write-back, which raises the versions. A collider that was already
        // out of date must stay so, or the next sync would miss its change.
        for (Collider2D* c : link.colliders) {
            if (c->link_.checkedVersion == c->transform().version())
                upToDate.push_back(c);
        }
        Transform& t = rb->transform();
        // The write also moves the children, which may hold objects that only a full walk brings
        // up to date.
        if (t.childCount() != 0)
            staysInStep = false;
        // The turn first: it reads the world matrix, which is still the one drawn last frame, and
        // the move does not depend on it.
        if (turned)
            t.SetRotationZ(angle * Mathf::Rad2Deg);
        if (moved) {
            // A root's world depth is its local one: no need to build its world matrix for it.
            const float z = t.parent() ? t.position().z : t.localPosition().z;
            t.SetPosition({p.x, p.y, z});
        }
        // Without this the next sync would take the write-back for a move by the game and teleport
        // the body to its own pose, rounded through degrees, waking it each time.
        link.writtenVersion = t.version();
        link.writtenPosition = p;
        link.writtenAngle = angle;
        for (Collider2D* c : upToDate)
            c->link_.checkedVersion = c->transform().version();
    }
    // If the space was in step before and only these writes raised the counter, the next sync or
    // query can skip its walk. Changes that were already pending keep the counters apart.
    if (staysInStep)
        syncedPlacements_ = engine_.world().placementChanges();
}

// ---- messages -----------------------------------------------------------------------------------

void PhysicsWorld::Deliver(const ContactEvent& ev)
{
    // Both keys resolve, because PollEvent skips the events of shapes removed since the step,
    // including those removed by handlers of earlier events.
    Collider2D& a = ColliderOf(ev.a);
    Collider2D& b = ColliderOf(ev.b);
    Tell(a, a.link_.rigidbody, b, b.link_.rigidbody, ev, true, false);
    // A's handlers may have disabled either side; the removal already told B what it needs.
    if (!a.link_.world || !b.link_.world)
        return;
    // The carriers are read from the links again, as a's handlers may have moved either collider
    // to another body.
    Tell(b, b.link_.rigidbody, a, a.link_.rigidbody, ev, false, false);
}

void PhysicsWorld::DeliverEnds(const std::vector<ContactEvent>& ends, Collider2D& removed, ShapeKey key,
                               Rigidbody2D* removedCarrier)
{
    for (const ContactEvent& ev : ends) {
        // Compared by key, because an unregistered collider's link is already cleared. The partner
        // may be gone as well, so it is looked up with find.
        const bool removedIsA = ev.a == key;
        auto found = byKey_.find(removedIsA ? ev.b : ev.a);
        if (found == byKey_.end())
            continue; // went too, while an earlier end was being told
        Collider2D& partner = *found->second;
        // The side flag follows who is being told: if the removed collider was a, the partner is b
        // and gets false. The partner hears first, then the removed collider.
        Tell(partner, partner.link_.rigidbody, removed, removedCarrier, ev, !removedIsA, true);
        Tell(removed, removedCarrier, partner, partner.link_.rigidbody, ev, removedIsA, true);
    }
}

void PhysicsWorld::Tell(Collider2D& self, Rigidbody2D* selfCarrier, Collider2D& other, Rigidbody2D* otherCarrier,
                        const ContactEvent& ev, bool selfIsA, bool atRemoval)
{
    // A message goes to the collider's own object and to that of its rigid body, but only once
    // when they are the same.
    GameObject* receivers[2] = {&self.gameObject(), selfCarrier ? &selfCarrier->gameObject() : nullptr};
    if (receivers[1] == receivers[0])
        receivers[1] = nullptr;

    if (ev.trigger) {
        for (GameObject* object : receivers) {
            // When a shape is removed, an object being destroyed gets no end message, though its
            // partner still does.
            if (!object || (atRemoval && object->isDestroying()))
                continue;
            ForEachEnabled(*object, [&](Component& c) {
                switch (ev.phase) {
                case ContactPhase::Begin: c.OnTriggerEnter2D(other); break;
                case ContactPhase::Stay: c.OnTriggerStay2D(other); break;
                case ContactPhase::End: c.OnTriggerExit2D(other); break;
                }
            });
        }
        return;
    }

    Collision2D collision;
    // Seen from the receiver: collider, rigidbody, gameObject and transform are the other side's,
    // while otherCollider and otherRigidbody are the receiver's own.
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = otherCarrier;
    collision.otherRigidbody = selfCarrier;
    collision.gameObject = &other.gameObject();
    collision.transform = &other.transform();
    // The event holds b's velocity minus a's, and each side is told the other's minus its own.
    // With a at rest and b moving at (-3, 0), a receives (-3, 0) and b receives (3, 0).
    collision.relativeVelocity = FromB2(selfIsA ? ev.relativeVelocity : -ev.relativeVelocity);
    collision.contacts.reserve(static_cast<std::size_t>(ev.pointCount));
    for (int i = 0; i < ev.pointCount; ++i) {
        // With a to the left of b the event's normal is (1, 0): a is told (-1, 0) and b is told
        // (1, 0).
        const ContactPointData& p = ev.points[static_cast<std::size_t>(i)];
        // The event's normal points from a to b; self is told the one pointing at itself.
        collision.contacts.push_back({FromB2(p.point), FromB2(selfIsA ? -p.normal : p.normal), p.separation});
    }
    for (GameObject* object : receivers) {
        if (!object || (atRemoval && object->isDestroying()))
            continue;
        ForEachEnabled(*object, [&](Component& c) {
            switch (ev.phase) {
            case ContactPhase::Begin: c.OnCollisionEnter2D(collision); break;
            case ContactPhase::Stay: c.OnCollisionStay2D(collision); break;
            case ContactPhase::End: c.OnCollisionExit2D(collision); break;
            }
        });
    }
}

} // namespace engine
