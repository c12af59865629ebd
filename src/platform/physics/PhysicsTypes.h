#pragma once

// Plain descriptions shared by the physics space and the components: what a body or a collider
// shape is, in Box2D's world units. The space turns them into Box2D bodies and fixtures.

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>

namespace engine {

// A collider's identity inside the physics space. The physics world numbers its colliders in the
// order they register, not by address, so that pair order and message order repeat exactly from
// run to run. 0 means "none".
using ShapeKey = std::uint64_t;

// Bit i stands for layer i; 32 layers, like the object model's layer numbers.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 is the conventional "Ignore Raycast" layer: queries skip it unless asked for it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f; // radians
    b2Vec2 velocity{0.0f, 0.0f};
    float angularVelocity = 0.0f; // radians per second
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool continuous = false; // swept collision against other moving bodies too
};

// A 2D affine map: columns ex, ey and translation t. It carries a collider's local space into its
// body's space, scale and mirroring included, so that every shape can be built from local numbers.
struct Affine2 {
    b2Vec2 ex{1.0f, 0.0f};
    b2Vec2 ey{0.0f, 1.0f};
    b2Vec2 t{0.0f, 0.0f};

    b2Vec2 Apply(b2Vec2 p) const { return {ex.x * p.x + ey.x * p.y + t.x, ex.y * p.x + ey.y * p.y + t.y}; }
    // Built from the images of the local origin and the two unit points.
    static Affine2 FromPoints(b2Vec2 origin, b2Vec2 unitX, b2Vec2 unitY)
    {
        return {unitX - origin, unitY - origin, origin};
    }
};

enum class ShapeKind { Box, Circle, Capsule };
enum class CapsuleDirection2D { Vertical, Horizontal };

// A collider's shape in its own local space (before Affine2).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    b2Vec2 offset{0.0f, 0.0f};
    b2Vec2 size{1.0f, 1.0f}; // box and capsule: full width and height
    float radius = 0.5f;     // circle
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    bool isTrigger = false;
    int layer = 0;
    float friction = 0.4f;
    float bounciness = 0.0f;
};

// One point of a solid contact; the normal points from the pair's first collider toward the second.
struct ContactPointData {
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float separation = 0.0f;
};

enum class ContactPhase { Begin, Stay, End };

// A change in the touching state of two colliders, recorded during a step and handed out after it.
// Trigger pairs carry no points.
struct ContactEvent {
    static constexpr int kMaxPoints = 4;

    ContactPhase phase = ContactPhase::Begin;
    ShapeKey a = 0;
    ShapeKey b = 0;
    bool trigger = false;
    int pointCount = 0;
    std::array<ContactPointData, kMaxPoints> points{};
    b2Vec2 relativeVelocity{0.0f, 0.0f}; // velocity of b's body minus a's, at the step's end
};

struct RayHit {
    ShapeKey key = 0;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float distance = 0.0f;
    float fraction = 0.0f; // distance over the cast's length
};

} // namespace engine

#include "platform/physics/PhysicsEnumJson.h"

namespace engine {

inline constexpr std::array<const char*, 2> kCapsuleDirectionNames{"Vertical", "Horizontal"};
inline void from_json(const nlohmann::json& j, CapsuleDirection2D& d)
{
    detail::EnumFromJson(j, d, kCapsuleDirectionNames);
}
inline void to_json(nlohmann::json& j, CapsuleDirection2D d) { detail::EnumToJson(j, d, kCapsuleDirectionNames); }

} // namespace engine
