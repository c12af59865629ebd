/*
 * Wraps a Box2D world so that callers deal in shape keys and contact events per pair of shapes
 * instead of fixtures. Step runs Box2D, gathers touching pairs into pairs_ and events_, and closes
 * the pairs not seen in that step. PollEvent then hands the events out one by one; drain it before
 * the next Step, which clears the list. Removing a shape or body returns the End events still
 * owed, because its key can no longer be looked up afterwards.
 */
#include "platform/physics/PhysicsSpace.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

// The iterations the conventional engine runs by default.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rays longer than this are cut: Box2D works in floats and the shaft is far shorter.
constexpr float kLongestRay = 1.0e5f;
constexpr float kDefaultGravity = -9.81f;

// One collider's record, which may own several fixtures. They carry its address as user data, so
// it lives behind a unique_ptr and stays put while the map that owns it grows.
struct PhysicsSpace::Shape {
    ShapeKey key = 0;
    int layer = 0;
    bool trigger = false;
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;
};

namespace {

template <class F> struct QueryCallback : b2QueryCallback {
    explicit QueryCallback(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};

// Lets a lambda serve as Box2D's ray callback. The returned float steers the cast: -1 ignores the
// fixture, 0 stops, a fraction clips the ray there and 1 goes on at full length.
template <class F> struct RayCallback : b2RayCastCallback {
    explicit RayCallback(F f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        return fn(fixture, point, normal, fraction);
    }
    F fn;
};

template <class F> void Query(const b2World& world, const b2AABB& box, F fn)
{
    QueryCallback<F> callback(std::move(fn));
    world.QueryAABB(&callback, box);
}

b2BodyType ToBox2D(BodyKind kind)
{
    switch (kind) {
    case BodyKind::Static: return b2_staticBody;
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Box2D welds vertices closer than half a linear slop and rejects what is left if it has no area;
// such a collider is skipped instead of handed to it.
bool IsSimulatable(const std::array<b2Vec2, 4>& corners)
{
    // Checks the four edges, wrapping from the last corner to the first. With Box2D's usual slop
    // of 0.005, a 1 by 0.001 box fails on its short sides.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if ((corners[(i + 1) % corners.size()] - corners[i]).Length() <= b2_linearSlop)
            return false;
    }
    return true;
}

// Builds the fixtures of one collider from its local shape.
class FixtureBuilder {
public:
    FixtureBuilder(b2Body* body, const ShapeDesc& desc, const Affine2& toBody, void* owner,
                   std::vector<b2Fixture*>& out)
        : body_(body), desc_(desc), map_(toBody), owner_(owner), out_(out)
    {}

    bool Build()
    {
        switch (desc_.kind) {
        // A negative size counts as its positive one. The offset goes through the map as well, so
        // scale and mirroring move it too.
        case ShapeKind::Box: return AddBox(desc_.offset, 0.5f * b2Abs(desc_.size));
        case ShapeKind::Circle:
            // The longer column of the map is the larger scale: radius 0.5 under a scale of 2 by 1
            // gives 1.
            return AddCircle(desc_.offset, std::abs(desc_.radius) * std::max(map_.ex.Length(), map_.ey.Length()));
        case ShapeKind::Capsule: return AddCapsule();
        }
        return false;
    }

private:
    bool AddBox(b2Vec2 centre, b2Vec2 half)
    {
        std::array<b2Vec2, 4> corners{
            map_.Apply(centre + b2Vec2(-half.x, -half.y)), map_.Apply(centre + b2Vec2(half.x, -half.y)),
            map_.Apply(centre + b2Vec2(half.x, half.y)), map_.Apply(centre + b2Vec2(-half.x, half.y))};
        if (!IsSimulatable(corners))
            return false;
        b2PolygonShape polygon;
        // Set builds the convex hull itself, so corners whose winding a mirroring map has turned
        // round are accepted.
        polygon.Set(corners.data(), static_cast<int32>(corners.size()));
        Attach(polygon);
        return true;
    }

    // A radius already in body units.
    bool AddCircle(b2Vec2 localCentre, float radius)
    {
        if (radius <= b2_linearSlop * 0.5f)
            return false;
        b2CircleShape circle;
        circle.m_p = map_.Apply(localCentre);
        circle.m_radius = radius;
        Attach(circle);
        return true;
    }

    // A box between two half circles; the radius follows the scale across the capsule.
    bool AddCapsule()
    {
        const b2Vec2 size = b2Abs(desc_.size);
        const bool vertical = desc_.direction == CapsuleDirection2D::Vertical;
        // A vertical 0.5 by 1 capsule gets radius 0.25 and half 0.25: a 0.5 by 0.5 box with
        // circles centred 0.25 above and below. One wider than it is long along its axis gets half
        // 0.
        const float radius = 0.5f * (vertical ? size.x : size.y);
        const float half = std::max(0.0f, 0.5f * (vertical ? size.y : size.x) - radius);
        const b2Vec2 axis = vertical ? b2Vec2(0.0f, half) : b2Vec2(half, 0.0f);
        const float scaledRadius = radius * (vertical ? map_.ex : map_.ey).Length();
        // With next to no straight part left after scaling, one circle stands for the whole
        // capsule.
        if (half * (vertical ? map_.ey : map_.ex).Length() <= b2_linearSlop) {
            return AddCircle(desc_.offset, scaledRadius);
        }
        bool any = AddBox(desc_.offset, vertical ? b2Vec2(radius, half) : b2Vec2(half, radius));
        // The call stands left of ||, so the circle is added even when an earlier part succeeded.
        any = AddCircle(desc_.offset + axis, scaledRadius) || any;
        any = AddCircle(desc_.offset - axis, scaledRadius) || any;
        return any;
    }

    // CreateFixture copies the shape, so the caller's local one may go out of scope. The fixture
    // is noted in out_ for later removal.
    void Attach(const b2Shape& shape)
    {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = desc_.friction;
        def.restitution = desc_.bounciness;
        // Triggers carry no mass, as in the conventional engine.
        def.density = desc_.isTrigger ? 0.0f : 1.0f;
        def.isSensor = desc_.isTrigger;
        // ShapeOf casts this back to a Shape, so the owner passed in must be the Shape's own
        // address.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(owner_);
        out_.push_back(body_->CreateFixture(&def));
    }

    b2Body* body_;
    const ShapeDesc& desc_;
    const Affine2& map_;
    void* owner_;
    std::vector<b2Fixture*>& out_;
};

} // namespace

std::size_t PhysicsSpace::PairHash::operator()(const PairId& p) const noexcept
{
    // Multiplying one half first keeps apart pairs that a plain xor would merge: where the hash is
    // the number itself, 1, 2 and 4, 7 both give 3.
    return std::hash<ShapeKey>()(p.lo) ^ (std::hash<ShapeKey>()(p.hi) * 0x9E3779B97F4A7C15ull);
}

bool PhysicsSpace::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    // Box2D asks this before it makes a contact and again for contacts flagged for refiltering.
    // Both layers were clamped when stored, so they can index the matrix.
    return space_.LayersCollide(ShapeOf(a)->layer, ShapeOf(b)->layer);
}

PhysicsSpace::PhysicsSpace() : world_(b2Vec2(0.0f, kDefaultGravity)), filter_(*this)
{
    matrix_.fill(kAllLayers);
    world_.SetContactFilter(&filter_);
    // Box2D skips pairs of a sleeping body and a static one, so a trigger spawned or moved onto a
    // ninja resting on a wall would never fire. A shaft holds a few dozen bodies: none sleeps.
    world_.SetAllowSleeping(false);
}

// Defined here, where Shape is complete, because destroying the owning pointers needs the full
// type.
PhysicsSpace::~PhysicsSpace() = default;

// --- Bodies ---------------------------------------------------------------------------------

b2Body* PhysicsSpace::CreateBody(const BodyDesc& desc)
{
    b2BodyDef def;
    def.type = ToBox2D(desc.kind);
    def.position = desc.position;
    def.angle = desc.angle;
    def.linearVelocity = desc.velocity;
    def.angularVelocity = desc.angularVelocity;
    def.gravityScale = desc.gravityScale;
    def.linearDamping = desc.linearDrag;
    def.angularDamping = desc.angularDrag;
    def.fixedRotation = desc.fixedRotation;
    def.bullet = desc.continuous;
    b2Body* body = world_.CreateBody(&def);
    // Box2D puts a new body at the head of its list.
    if (desc.kind == BodyKind::Kinematic)
        kinematicBodies_.insert(kinematicBodies_.begin(), body);
    return body;
}

void PhysicsSpace::SetBodyKind(b2Body* body, BodyKind kind, float mass)
{
    const b2BodyType type = ToBox2D(kind);
    // The kinematic list is wrong once a body enters or leaves that kind, so it is marked stale
    // and rebuilt at its next use. A change from dynamic to static leaves it alone.
    if (body->GetType() != type && (body->GetType() == b2_kinematicBody || type == b2_kinematicBody)) {
        kinematicBodiesStale_ = true;
    }
    body->SetType(type);
    // This has to follow SetType, which recomputes the mass from the fixtures.
    SetBodyMass(body, mass);
}

std::vector<ContactEvent> PhysicsSpace::DestroyBody(b2Body* body)
{
    // Its shapes are found through its fixtures, plus the few too small to have any.
    std::vector<ShapeKey> keys;
    // Keys are collected before anything is removed, since RemoveShape destroys the fixtures this
    // loop walks. A capsule's fixtures share one key, so repeats are skipped.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const ShapeKey key = ShapeOf(f)->key;
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    for (ShapeKey key : bare_) {
        if (shapes_.at(key)->body == body)
            keys.push_back(key);
    }
    std::vector<ContactEvent> ends;
    for (ShapeKey key : keys) {
        std::vector<ContactEvent> more = RemoveShape(key);
        ends.insert(ends.end(), more.begin(), more.end());
    }
    std::erase(kinematicBodies_, body); // its kind may have changed since it was listed
    world_.DestroyBody(body);
    return ends;
}

// Gives a dynamic body the wanted mass while its fixtures decide the centre and the spread of
// inertia. Other kinds of body, and a mass of zero or less, are left as they are. Box2D recomputes
// the mass when fixtures with density are added or one is destroyed, so apply it again after such
// a change.
void PhysicsSpace::SetBodyMass(b2Body* body, float mass)
{
    if (body->GetType() != b2_dynamicBody || mass <= 0.0f)
        return;
    // Starting from the densities keeps repeated calls from building on an earlier override.
    // Fixtures that weigh 2 with a wanted mass of 5 scale the inertia by 2.5.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // A body that carries just triggers can have no mass of its own, and the division must then be
    // skipped.
    if (data.mass > 0.0f)
        data.I *= mass / data.mass; // inertia about the origin scales with density
    data.mass = mass;
    body->SetMassData(&data);
}

// --- Shapes ---------------------------------------------------------------------------------

PhysicsSpace::Shape* PhysicsSpace::ShapeOf(const b2Fixture* fixture)
{
    return reinterpret_cast<Shape*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Expects shape.fixtures to be empty, because the builder appends. On failure the shape keeps no
// fixtures and is listed in bare_, which is how DestroyBody finds shapes that a walk over fixtures
// would miss.
bool PhysicsSpace::BuildFixtures(Shape& shape, const ShapeDesc& desc, const Affine2& toBody)
{
    shape.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
    shape.trigger = desc.isTrigger;
    FixtureBuilder builder(shape.body, desc, toBody, &shape, shape.fixtures);
    if (builder.Build()) {
        bare_.erase(shape.key);
        return true;
    }
    DestroyFixtures(shape);
    bare_.insert(shape.key);
    return false;
}

void PhysicsSpace::DestroyFixtures(Shape& shape)
{
    for (b2Fixture* f : shape.fixtures)
        shape.body->DestroyFixture(f);
    shape.fixtures.clear();
}

// Refuses key 0, which marks dropped events, and a key already in use. False may also mean the
// shape was too small: it is stored all the same, and a later ReshapeShape can give it fixtures.
bool PhysicsSpace::AddShape(b2Body* body, ShapeKey key, const ShapeDesc& desc, const Affine2& toBody)
{
    if (key == 0 || shapes_.count(key) != 0)
        return false;
    auto shape = std::make_unique<Shape>();
    shape->key = key;
    shape->body = body;
    const bool built = BuildFixtures(*shape, desc, toBody);
    shapes_.emplace(key, std::move(shape));
    return built;
}

// Pairs are kept by key and are not touched here, so a contact that still holds after the next
// step goes on as Stay, without an End and a new Begin.
bool PhysicsSpace::ReshapeShape(ShapeKey key, b2Body* body, const ShapeDesc& desc, const Affine2& toBody)
{
    auto it = shapes_.find(key);
    if (it == shapes_.end())
        return false;
    Shape& shape = *it->second;
    // This comes before the body is replaced, since fixtures are destroyed through the body they
    // sit on.
    DestroyFixtures(shape);
    shape.body = body;
    return BuildFixtures(shape, desc, toBody);
}

// Takes the shape out and returns the End events its partners are still owed. A pair whose Begin
// was not handed out ends silently.
std::vector<ContactEvent> PhysicsSpace::RemoveShape(ShapeKey key)
{
    std::vector<ContactEvent> ends;
    auto found = shapes_.find(key);
    if (found == shapes_.end())
        return ends;

    // From nextEvent_ on lie the events not yet polled. An End among them is returned, because
    // RecordEnds has already erased its pair and the loop over pairs_ would not find it.
    for (std::size_t i = nextEvent_; i < events_.size(); ++i) {
        ContactEvent& ev = events_[i];
        if (ev.a != key && ev.b != key)
            continue;
        if (ev.phase == ContactPhase::End)
            ends.push_back(ev);
        ev.a = ev.b = 0; // dropped
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.lo != key && it->first.hi != key) {
            ++it;
            continue;
        }
        // EndOf reads the trigger flags of both shapes, so it has to run before the record is
        // erased below.
        if (it->second.entered)
            ends.push_back(EndOf(it->first));
        it = pairs_.erase(it);
    }

    DestroyFixtures(*found->second);
    bare_.erase(key);
    shapes_.erase(found);
    return ends;
}

bool PhysicsSpace::HasShape(ShapeKey key) const { return shapes_.count(key) != 0; }

b2Body* PhysicsSpace::BodyOf(ShapeKey key) const
{
    auto it = shapes_.find(key);
    return it == shapes_.end() ? nullptr : it->second->body;
}

bool PhysicsSpace::IsTrigger(ShapeKey key) const
{
    auto it = shapes_.find(key);
    return it != shapes_.end() && it->second->trigger;
}

// An unknown key reads as layer 0; HasShape tells the two cases apart.
int PhysicsSpace::LayerOf(ShapeKey key) const
{
    auto it = shapes_.find(key);
    return it == shapes_.end() ? 0 : it->second->layer;
}

void PhysicsSpace::SetShapeLayer(ShapeKey key, int layer)
{
    auto it = shapes_.find(key);
    if (it == shapes_.end())
        return;
    it->second->layer = std::clamp(layer, 0, kLayerCount - 1);
    Refilter(*it->second);
}

// Box2D rechecks the flagged contacts and looks for new pairs at its next step, so a changed layer
// shows in the events from then on.
void PhysicsSpace::Refilter(Shape& shape)
{
    for (b2Fixture* f : shape.fixtures)
        f->Refilter();
}

// --- Settings -------------------------------------------------------------------------------

void PhysicsSpace::SetGravity(b2Vec2 gravity) { world_.SetGravity(gravity); }
b2Vec2 PhysicsSpace::gravity() const { return world_.GetGravity(); }

void PhysicsSpace::SetLayersCollide(int layerA, int layerB, bool collide)
{
    if (layerA < 0 || layerB < 0 || layerA >= kLayerCount || layerB >= kLayerCount)
        return;
    auto set = [&](int row, int column) {
        // For layers 3 and 5 this changes bit 5 in row 3, then bit 3 in row 5. Both are needed
        // because LayersCollide reads a single row.
        const LayerMask bit = LayerMask{1} << column;
        matrix_[row] = collide ? (matrix_[row] | bit) : (matrix_[row] & ~bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    for (auto& [key, shape] : shapes_) {
        if (shape->layer == layerA || shape->layer == layerB)
            Refilter(*shape);
    }
}

// Both layers must lie from 0 to kLayerCount - 1, as the clamped layers of stored shapes do.
bool PhysicsSpace::LayersCollide(int layerA, int layerB) const
{
    return (matrix_[layerA] & (LayerMask{1} << layerB)) != 0;
}

LayerMask PhysicsSpace::CollisionMaskOf(int layer) const
{
    return layer >= 0 && layer < kLayerCount ? matrix_[layer] : 0;
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsSpace::Step(float dt)
{
    // A new index makes the marks of the last step old, which is how RecordEnds tells the pairs
    // that stopped touching. It must therefore run after the two calls that mark pairs.
    ++stepIndex_;
    events_.clear();
    nextEvent_ = 0;
    const auto started = std::chrono::steady_clock::now();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    box2dStepTime_ += std::chrono::steady_clock::now() - started;
    RecordTouchingContacts();
    RecordKinematicTriggerPairs();
    RecordEnds();
}

// Notes that two shapes touch in this step. The first fixture contact of a pair makes its event
// and later ones add points to it, so a capsule of three fixtures on a box gives one event. A
// contact passed in must have a's fixture as its fixture A, or the normal would be turned the
// wrong way.
void PhysicsSpace::RecordTouch(Shape& a, Shape& b, bool trigger, const b2Contact* contact)
{
    const bool ordered = a.key < b.key;
    // The smaller key goes first: keys 7 and 3 give the pair 3, 7 whichever way round they came.
    const PairId id = ordered ? PairId{a.key, b.key} : PairId{b.key, a.key};
    auto [it, inserted] = pairs_.try_emplace(id);
    PairState& state = it->second;
    if (state.seen != stepIndex_) {
        state.seen = stepIndex_;
        // An index and not a pointer, because events_ may move as it grows.
        state.eventIndex = events_.size();
        ContactEvent ev;
        ev.phase = inserted ? ContactPhase::Begin : ContactPhase::Stay;
        ev.a = id.lo;
        ev.b = id.hi;
        ev.trigger = trigger;
        const Shape& first = ordered ? a : b;
        const Shape& second = ordered ? b : a;
        // The velocity of hi as seen from lo, read after Box2D has solved the step.
        ev.relativeVelocity = second.body->GetLinearVelocity() - first.body->GetLinearVelocity();
        events_.push_back(ev);
    }
    ContactEvent& ev = events_[state.eventIndex];
    if (trigger || contact == nullptr)
        return;

    // Box2D's normal points from its fixture A to B; the event's from lo to hi.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 normal = ordered ? manifold.normal : -manifold.normal;
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count && ev.pointCount < ContactEvent::kMaxPoints; ++i) {
        ev.points[ev.pointCount++] = {manifold.points[i], normal, manifold.separations[i]};
    }
}

void PhysicsSpace::RecordTouchingContacts()
{
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        // Box2D also keeps contacts for fixtures whose bounding boxes overlap without the shapes
        // touching.
        if (!c->IsTouching() || !c->IsEnabled())
            continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        RecordTouch(*ShapeOf(fa), *ShapeOf(fb), fa->IsSensor() || fb->IsSensor(), c);
    }
}

// Box2D makes no contacts unless a dynamic body takes part, but a trigger also fires between a
// kinematic body and a static or kinematic one. Those pairs are found by overlap tests of our own.
void PhysicsSpace::RecordKinematicTriggerPairs()
{
    for (b2Body* body : KinematicBodies()) {
        if (!body->IsEnabled())
            continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Shape& mine = *ShapeOf(f);
            Query(world_, f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* other = g->GetBody();
                // Pairs with a dynamic body are left to Box2D's own contacts. Returning true makes
                // the query go on to the next fixture.
                if (other == body || other->GetType() == b2_dynamicBody || !other->IsEnabled())
                    return true;
                // A kinematic pair is seen from both bodies; take it from one.
                if (other->GetType() == b2_kinematicBody && std::less<b2Body*>()(other, body))
                    return true;
                if (!f->IsSensor() && !g->IsSensor())
                    return true;
                Shape& theirs = *ShapeOf(g);
                // The query does not consult the contact filter, so the layer rule is applied
                // here.
                if (!LayersCollide(mine.layer, theirs.layer))
                    return true;
                if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) {
                    RecordTouch(mine, theirs, true, nullptr);
                }
                return true;
            });
        }
    }
}

// Rebuilds the list when a change of kind has made it stale. CreateBody inserts at the front to
// match the order of this walk.
const std::vector<b2Body*>& PhysicsSpace::KinematicBodies()
{
    if (kinematicBodiesStale_) {
        kinematicBodies_.clear();
        for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_kinematicBody)
                kinematicBodies_.push_back(body);
        }
        kinematicBodiesStale_ = false;
    }
    return kinematicBodies_;
}

void PhysicsSpace::RecordEnds()
{
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == stepIndex_) {
            ++it;
            continue;
        }
        // A pair whose Begin was not polled is erased without an End, so a listener is not told of
        // the end of a contact it did not know.
        if (it->second.entered)
            events_.push_back(EndOf(it->first));
        it = pairs_.erase(it);
    }
}

// Carries no points or velocity. The trigger flag comes from the shapes as they are now, not as
// they were when the contact began.
ContactEvent PhysicsSpace::EndOf(const PairId& pair) const
{
    ContactEvent ev;
    ev.phase = ContactPhase::End;
    ev.a = pair.lo;
    ev.b = pair.hi;
    ev.trigger = IsTrigger(pair.lo) || IsTrigger(pair.hi);
    return ev;
}

// Begin marks its pair as entered on delivery, not on recording, and from then on an End is owed.
// If a listener removes a shape before its Begin is polled, neither is reported.
bool PhysicsSpace::PollEvent(ContactEvent& out)
{
    while (nextEvent_ < events_.size()) {
        ContactEvent& ev = events_[nextEvent_++];
        if (ev.a == 0)
            continue;
        if (ev.phase != ContactPhase::End) {
            auto it = pairs_.find(PairId{ev.a, ev.b});
            if (it == pairs_.end())
                continue;
            // A Stay is skipped when its pair's Begin was not delivered, for example because a new
            // step cleared it first.
            if (ev.phase == ContactPhase::Begin)
                it->second.entered = true;
            else if (!it->second.entered)
                continue;
        }
        out = ev;
        return true;
    }
    return false;
}

// --- Queries --------------------------------------------------------------------------------

bool PhysicsSpace::PassesQueryFilter(const b2Fixture* fixture, LayerMask mask) const
{
    if (fixture->IsSensor() && !queriesHitTriggers)
        return false;
    if (!fixture->GetBody()->IsEnabled())
        return false;
    return (mask & (LayerMask{1} << ShapeOf(fixture)->layer)) != 0;
}

// Box2D's ray cast does not report a shape that contains the origin, so those are found by point
// tests. Such a hit lies at the origin, at distance 0, with a normal facing back along the ray;
// direction must already have unit length.
void PhysicsSpace::StartInsideHits(b2Vec2 origin, b2Vec2 direction, LayerMask mask, std::vector<RayHit>& hits) const
{
    if (!queriesStartInColliders)
        return;
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    Query(world_, b2AABB{origin - margin, origin + margin}, [&](b2Fixture* f) {
        if (PassesQueryFilter(f, mask) && f->TestPoint(origin)) {
            hits.push_back({ShapeOf(f)->key, origin, -direction, 0.0f, 0.0f});
        }
        return true;
    });
}

// Returns the hits nearest first, one for each shape. The direction may have any length but zero;
// a distance that is zero, negative or NaN gives no hits, and an infinite one is cut to
// kLongestRay.
std::vector<RayHit> PhysicsSpace::RayCastAll(b2Vec2 origin, b2Vec2 direction, float distance, LayerMask mask) const
{
    std::vector<RayHit> hits;
    const float length = std::min(distance, kLongestRay);
    if (direction.Normalize() < b2_epsilon || !(length > 0.0f))
        return hits;
    StartInsideHits(origin, direction, mask, hits);
    RayCallback callback([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        if (!PassesQueryFilter(f, mask))
            return -1.0f;
        // A fraction of 0.25 on a ray of length 10 is a distance of 2.5.
        hits.push_back({ShapeOf(f)->key, point, normal, fraction * length, fraction});
        return 1.0f;
    });
    world_.RayCast(&callback, origin, origin + length * direction);

    // A collider made of several fixtures is hit once, at its nearest point.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& x, const RayHit& y) { return x.fraction < y.fraction; });
    // The hits are sorted by now, so the first one kept for a key is its nearest. Where the ray
    // starts inside a capsule's box and then meets its end circle, the hit at fraction 0 stays.
    std::vector<RayHit> unique;
    for (const RayHit& hit : hits) {
        auto same = [&](const RayHit& h) { return h.key == hit.key; };
        if (std::none_of(unique.begin(), unique.end(), same))
            unique.push_back(hit);
    }
    return unique;
}

// Finds the nearest hit without gathering the others. A shape around the origin wins at once; if
// there are several, it is the first one the query reports.
std::optional<RayHit> PhysicsSpace::RayCast(b2Vec2 origin, b2Vec2 direction, float distance, LayerMask mask) const
{
    const float length = std::min(distance, kLongestRay);
    if (direction.Normalize() < b2_epsilon || !(length > 0.0f))
        return std::nullopt;
    std::vector<RayHit> inside;
    StartInsideHits(origin, direction, mask, inside);
    if (!inside.empty())
        return inside.front();

    std::optional<RayHit> best;
    RayCallback callback([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        if (!PassesQueryFilter(f, mask))
            return -1.0f;
        if (!best || fraction < best->fraction)
            best = RayHit{ShapeOf(f)->key, point, normal, fraction * length, fraction};
        return fraction; // clip the ray: only nearer fixtures are reported from here on
    });
    world_.RayCast(&callback, origin, origin + length * direction);
    return best;
}

// Lists the shapes that overlap the circle, once each, in the order the query meets them and not
// by distance.
std::vector<ShapeKey> PhysicsSpace::OverlapCircleAll(b2Vec2 centre, float radius, LayerMask mask) const
{
    std::vector<ShapeKey> keys;
    if (!(radius > 0.0f))
        return keys;
    b2CircleShape circle;
    circle.m_p = centre;
    circle.m_radius = radius;
    // The circle's centre is already in world space, so its transform is the identity.
    b2Transform identity;
    identity.SetIdentity();
    const b2Vec2 extent(radius, radius);
    Query(world_, b2AABB{centre - extent, centre + extent}, [&](b2Fixture* f) {
        if (!PassesQueryFilter(f, mask))
            return true;
        const ShapeKey key = ShapeOf(f)->key;
        // One overlapping fixture is enough for a shape. The key is added after a successful test,
        // so a miss by one part of a capsule leaves the others to be tried.
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            keys.push_back(key);
        return true;
    });
    return keys;
}

// Runs the full search and takes its first entry, which need not be the shape nearest to the
// centre.
std::optional<ShapeKey> PhysicsSpace::OverlapCircle(b2Vec2 centre, float radius, LayerMask mask) const
{
    std::vector<ShapeKey> keys = OverlapCircleAll(centre, radius, mask);
    if (keys.empty())
        return std::nullopt;
    return keys.front();
}

} // namespace engine
