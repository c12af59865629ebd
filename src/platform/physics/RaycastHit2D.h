#pragma once

#include "platform/Math.h"

#include <string>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray cast; reads false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;        // the surface normal at the point, against the ray
    float distance = 0.0f; // from the ray's origin
    float fraction = 0.0f; // distance over the cast's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    // The hit object's tag ("" for no hit).
    const std::string& tag() const;
};

} // namespace engine
