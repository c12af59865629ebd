#pragma once

#include "platform/physics/Collider2D.h"

namespace engine {

// A box with half circles on its two ends along `direction`; size is the whole extent, so a
// vertical capsule's radius is half its width.
class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);
    void DescribeFields(Fields& fields) override;

protected:
    void DescribeShape(ShapeDesc& shape) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
