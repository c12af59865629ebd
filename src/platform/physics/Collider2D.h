#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsLinks.h"
#include "platform/physics/PhysicsTypes.h"

#include <string>
#include <string_view>

namespace engine {

class Rigidbody2D;

// The base of the 2D colliders. A collider sits on the nearest enabled Rigidbody2D on its object
// or above it; without one it is static and follows its transform. Its shape takes the scale and
// mirroring of its transform chain (a y rotation of 180 or a negative x scale mirrors the offset).
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The rigid body carrying this collider, or nullptr for a static collider (or one not enabled).
    Rigidbody2D* attachedRigidbody() const { return link_.rigidbody; }
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape in the collider's own space, before its transform's scale and mirroring.
    ShapeDesc shapeDesc() const;

    void DescribeFields(Fields& fields) override;
    // Registration with the physics world follows the enabled state: a disabled collider touches
    // nothing, and its partners are told the contact ended.
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void DescribeShape(ShapeDesc& shape) const = 0;
    // Called by the concrete colliders when their size changes at run time.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    ColliderLink link_;
};

} // namespace engine
