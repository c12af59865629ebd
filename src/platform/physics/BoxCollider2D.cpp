/*
 * Stores a box's size and writes it into the shape description; a new size goes through
 * ShapeChanged so that a registered collider is rebuilt.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/Fields.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size)
{
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::DescribeFields(Fields& fields)
{
    Collider2D::DescribeFields(fields);
    fields("size", size_);
}

void BoxCollider2D::DescribeShape(ShapeDesc& shape) const
{
    shape.kind = ShapeKind::Box;
    shape.size = {size_.x, size_.y};
}

} // namespace engine
