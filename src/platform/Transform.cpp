/*
 * Turns local position, Euler angles and scale into world matrices by multiplying up the parent
 * chain. The local setters store a value and call MarkDirty, which flags the whole subtree;
 * LocalToWorld recomputes a flagged matrix on the next read and caches it. World-space setters
 * convert their argument to a local value and end in the same local setters, so invalidation has a
 * single path. Reparenting is handed on to the game object.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/World.h"

#include <algorithm>

namespace engine {

Affine Affine::FromTRS(Vector3 t, Vector3 e, Vector3 s)
{
    // Rotation order z, then x, then y: R = Ry * Rx * Rz.
    const float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
    const float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
    const float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    for (int i = 0; i < 3; ++i) {
        // Scale multiplies the columns, not the rows, so a point is scaled along its own axes
        // before it is rotated.
        a.m[i][0] = r[i][0] * s.x;
        a.m[i][1] = r[i][1] * s.y;
        a.m[i][2] = r[i][2] * s.z;
    }
    a.m[0][3] = t.x;
    a.m[1][3] = t.y;
    a.m[2][3] = t.z;
    return a;
}

Affine Affine::operator*(const Affine& o) const
{
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The unstored fourth row is 0 0 0 1, so only the translation column picks up this
            // matrix's own translation.
            if (j == 3)
                v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vector3 Affine::Point(Vector3 p) const
{
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column; the result still carries the scale and is not normalised.
Vector3 Affine::Direction(Vector3 d) const
{
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Affine Affine::Inverse() const
{
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine r;
    if (std::fabs(det) < 1e-12f)
        return r; // a zero scale cannot be undone; identity keeps callers finite
    const float inv = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[0][3], m[1][3], m[2][3]};
    // The inverse first undoes the translation, so its own is minus the inverted 3x3 applied to t;
    // this maps t back to the origin.
    for (int k = 0; k < 3; ++k)
        r.m[k][3] = -(r.m[k][0] * t.x + r.m[k][1] * t.y + r.m[k][2] * t.z);
    return r;
}

// Each descendant's cached matrix contains this one, so the walk covers the whole subtree. It does
// not stop at a child that is already dirty, because that child's version_ has to rise as well.
void Transform::MarkDirty()
{
    dirty_ = true;
    ++version_;
    owner_->world().NotePlacementChange();
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p)
{
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 e)
{
    localEuler_ = e;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s)
{
    localScale_ = s;
    MarkDirty();
}

const Affine& Transform::LocalToWorld() const
{
    if (dirty_) {
        Affine local = Affine::FromTRS(localPosition_, localEuler_, localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const
{
    const Affine& w = LocalToWorld();
    return {w.m[0][3], w.m[1][3], w.m[2][3]};
}

// Under an unrotated parent at x 5 with scale 2, world x 9 becomes local (9 - 5) / 2 = 2. A parent
// with zero scale inverts to identity, so p is then stored unchanged.
void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Point(p) : p); }

float Transform::rotationZ() const
{
    Vector3 r = right();
    if (IsMirrored())
        r = -r; // a mirrored object's right points left; its rotation is that of the unmirrored one
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

void Transform::SetRotationZ(float worldDegrees)
{
    // Read before TurnDirection runs, since the probe there changes the local angle; localEuler_
    // is copied below for the same reason.
    const float current = rotationZ();
    Vector3 e = localEuler_;
    // The probed angle is what the turn is added to, so that both ways give the same bits.
    const float probed = e.z + 1.0f;
    // Under a parent with y 180, local z 30 shows as -30 on screen. Asking for -40 gives a turn of
    // -10 and direction -1, so the local angle becomes 30 + 10 = 40.
    e.z = probed - 1.0f + TurnDirection(probed, current) * Mathf::WrapAngle(worldDegrees - current);
    SetLocalEulerAngles(e);
}

float Transform::TurnDirection(float probed, float current)
{
    // A root turned only about z turns on screen the way its own angle does, whatever its scale
    // (a mirroring scale flips its right vector and rotationZ flips it back). The bodies that
    // physics writes back every step are such roots.
    if (!parent_ && localEuler_.x == 0.0f && localEuler_.y == 0.0f)
        return 1.0f;
    // Mirroring anywhere else in the chain turns the screen rotation the other way; probing one
    // degree tells which way without decomposing the chain.
    Vector3 e = localEuler_;
    e.z = probed;
    // The probed angle stays in place on return; SetRotationZ overwrites it at once. On this path
    // version_ therefore rises twice for one rotation.
    SetLocalEulerAngles(e);
    return Mathf::WrapAngle(rotationZ() - current) >= 0.0f ? 1.0f : -1.0f;
}

// Multiplies scales axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child
// turned 90 degrees about z still reports x 2, though its x axis runs along the parent's unscaled
// y.
Vector3 Transform::lossyScale() const
{
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const { return LocalToWorld().Direction({1, 0, 0}).normalized(); }
Vector3 Transform::up() const { return LocalToWorld().Direction({0, 1, 0}).normalized(); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const
{
    if (!parent_)
        return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    if (!parent_)
        return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index is clamped after the removal and so means the final place: moving A to 2 in A, B,
    // C gives B, C, A, and anything larger also appends.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

// An empty path returns this transform. At each level the first child with the name is taken and
// there is no backtracking: with two children named A, "A/B" looks for B only under the first.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    owner_->SetParentObject(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

} // namespace engine
