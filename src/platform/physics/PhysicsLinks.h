#pragma once

// The run-time ties between the physics components and the physics world. A copied component is
// a new, unregistered one, so these never copy: a copy starts empty.

#include "platform/physics/PhysicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;

template <typename T> struct NotCopied : T {
    NotCopied() = default;
    NotCopied(const NotCopied&) : T() {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

struct ColliderLinkState {
    PhysicsWorld* world = nullptr;    // set while registered
    ShapeKey key = 0;                 // its shape's key in the physics space
    b2Body* body = nullptr;           // the body its shape sits on
    b2Body* ownBody = nullptr;        // its own static body when no rigid body carries it
    Rigidbody2D* rigidbody = nullptr; // the rigid body carrying it, if any
    std::uint64_t checkedVersion = 0; // the transform version its placement was last checked at
    Affine2 placement;                // its local space in its body's, as last built
    int layer = 0;
    std::size_t index = 0; // in the world's list
};
using ColliderLink = NotCopied<ColliderLinkState>;

struct RigidbodyLinkState {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    bool leaving = false;               // being unregistered: carries no new colliders
    std::uint64_t writtenVersion = 0;   // the transform version after physics last wrote it
    b2Vec2 writtenPosition{0.0f, 0.0f}; // the body pose last written to the transform
    float writtenAngle = 0.0f;
    std::vector<Collider2D*> colliders; // the colliders it carries
    std::size_t index = 0;
};
using RigidbodyLink = NotCopied<RigidbodyLinkState>;

} // namespace engine
