#pragma once

#include "platform/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A 3x4 affine matrix: enough for translation, rotation and (negative) scale in 3D, which is what
// the parent chain of a 2D object with a y rotation of 180 needs.
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Affine FromTRS(Vector3 t, Vector3 eulerDeg, Vector3 s);
    Affine operator*(const Affine& o) const;
    Vector3 Point(Vector3 p) const;
    Vector3 Direction(Vector3 d) const;
    Affine Inverse() const;
    float Determinant2D() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
};

// Position, rotation (Euler degrees) and scale of a game object relative to its parent. World
// values are derived on demand and cached until something in the parent chain moves.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // World rotation about z in degrees, as seen on screen.
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vector3 lossyScale() const;
    Vector3 right() const;
    Vector3 up() const;
    // True when the chain mirrors the object (negative x scale or a y rotation of 180).
    bool IsMirrored() const { return LocalToWorld().Determinant2D() < 0; }

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Point(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Point(world); }
    Vector3 TransformDirection(Vector3 local) const { return LocalToWorld().Direction(local); }
    const Affine& LocalToWorld() const;

    Transform* parent() const { return parent_; }
    // Moves the object under `newParent` (nullptr: to the scene root). With worldPositionStays the
    // object keeps its world position, rotation and scale; otherwise its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t i) const { return *children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // Bumped whenever the world transform changes: lets physics and rendering skip unchanged ones.
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    // +1 when turning the local angle up turns the object anticlockwise on screen, -1 otherwise;
    // `probed` is the local angle one degree up, `current` the screen rotation now.
    float TurnDirection(float probed, float current);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
};

} // namespace engine
