#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsEnumJson.h"
#include "platform/physics/PhysicsLinks.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

// The physics space's kind of body for a rigid body type.
inline BodyKind ToBodyKind(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Dynamic: return BodyKind::Dynamic;
    case RigidbodyType2D::Kinematic: return BodyKind::Kinematic;
    case RigidbodyType2D::Static: return BodyKind::Static;
    }
    return BodyKind::Dynamic;
}

inline constexpr std::array<const char*, 3> kRigidbodyTypeNames{"Dynamic", "Kinematic", "Static"};
inline constexpr std::array<const char*, 2> kCollisionDetectionNames{"Discrete", "Continuous"};
inline void from_json(const nlohmann::json& j, RigidbodyType2D& t) { detail::EnumFromJson(j, t, kRigidbodyTypeNames); }
inline void to_json(nlohmann::json& j, RigidbodyType2D t) { detail::EnumToJson(j, t, kRigidbodyTypeNames); }
inline void from_json(const nlohmann::json& j, CollisionDetectionMode2D& m)
{
    detail::EnumFromJson(j, m, kCollisionDetectionNames);
}
inline void to_json(nlohmann::json& j, CollisionDetectionMode2D m)
{
    detail::EnumToJson(j, m, kCollisionDetectionNames);
}

// A simulated body. Dynamic bodies fall and are pushed; kinematic ones move only by their velocity
// or their transform and push dynamic ones. The body and the transform stay in step both ways:
// moving the transform moves the body before the next physics step, and every step writes the
// body's position (and rotation, unless frozen) back to the transform.
//
// Values set before the body exists (in Awake, or while disabled) are kept and applied when it is
// made. Forces only act on a simulated body.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Kinematic, or dynamic again.
    void SetIsKinematic(bool kinematic);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear drag (damping of the velocity per second).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's world position and rotation (degrees); the transform's while not simulated.
    Vector2 position() const;
    float rotation() const;
    // Teleports the body and its transform at once.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Pushes the body away from `centre`, at full strength there and fading linearly to nothing at
    // `radius`; bodies at or beyond the radius, or exactly at the centre, are not pushed.
    void AddExplosionForce(float strength, Vector2 centre, float radius, ForceMode2D mode = ForceMode2D::Force);

    // Bodies never fall asleep by themselves (triggers must reach resting bodies); Sleep() parks one
    // until something wakes it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void DescribeFields(Fields& fields) override;
    // The body exists while the component is enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    Vector2 velocity_;             // while no body exists
    float angularVelocity_ = 0.0f; // degrees per second, while no body exists
    RigidbodyLink link_;
};

} // namespace engine
