#pragma once

#include "platform/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // From the other collider's surface toward the object being told.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What a component is told about a solid contact. "Other" is the incoming side: the object being
// told owns otherCollider. Exit messages carry no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;        // the incoming collider
    Collider2D* otherCollider = nullptr;   // this object's collider
    Rigidbody2D* rigidbody = nullptr;      // the incoming collider's rigid body, if any
    Rigidbody2D* otherRigidbody = nullptr; // this side's rigid body, if any
    GameObject* gameObject = nullptr;      // the incoming object
    Transform* transform = nullptr;        // the incoming object's transform
    Vector2 relativeVelocity;              // the incoming body's velocity relative to this one
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

} // namespace engine
