/*
 * Stores a capsule's extent and axis and writes both into the shape description; a change to
 * either goes through ShapeChanged, which asks the world to rebuild a registered collider, so
 * setting both asks twice.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include "platform/Fields.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size)
{
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::DescribeFields(Fields& fields)
{
    Collider2D::DescribeFields(fields);
    fields("size", size_);
    fields("direction", direction_);
}

void CapsuleCollider2D::DescribeShape(ShapeDesc& shape) const
{
    shape.kind = ShapeKind::Capsule;
    shape.size = {size_.x, size_.y};
    shape.direction = direction_;
}

} // namespace engine
