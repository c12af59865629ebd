/*
 * Stores a circle's radius and writes it, unscaled, into the shape description; SetRadius goes
 * through ShapeChanged to have a registered collider rebuilt.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/Fields.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius)
{
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::DescribeFields(Fields& fields)
{
    Collider2D::DescribeFields(fields);
    fields("radius", radius_);
}

void CircleCollider2D::DescribeShape(ShapeDesc& shape) const
{
    shape.kind = ShapeKind::Circle;
    shape.radius = radius_;
}

} // namespace engine
