/*
 * Holds what the collider shapes share and ties them to the physics world. OnEnable registers and
 * OnDisable unregisters; while link_.world is set, the setters pass a new value on through
 * ShapeChanged, and before that they just store it. shapeDesc joins the shared values with those
 * of the concrete shape.
 */
#include "platform/physics/Collider2D.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D()
{
    // The engine's tear-down frees objects without hooks; the world must still forget this one.
    if (link_.world)
        link_.world->Forget(*this);
}

void Collider2D::SetOffset(Vector2 offset)
{
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger)
{
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness)
{
    bounciness_ = bounciness;
    ShapeChanged();
}

const std::string& Collider2D::tag() const { return gameObject().tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

// The shared values go in first and the concrete class's DescribeShape runs last, so an override
// finds them filled in.
ShapeDesc Collider2D::shapeDesc() const
{
    ShapeDesc shape;
    shape.offset = {offset_.x, offset_.y};
    shape.isTrigger = isTrigger_;
    shape.layer = gameObject().layer();
    shape.friction = friction_;
    shape.bounciness = bounciness_;
    DescribeShape(shape);
    return shape;
}

void Collider2D::DescribeFields(Fields& fields)
{
    fields("offset", offset_);
    fields("isTrigger", isTrigger_);
    fields("friction", friction_);
    fields("bounciness", bounciness_);
}

void Collider2D::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void Collider2D::OnDisable()
{
    // Without a world the collider is not registered, so there is nothing to undo.
    if (link_.world)
        link_.world->Unregister(*this);
}

void Collider2D::ShapeChanged()
{
    if (link_.world)
        link_.world->Rebuild(*this);
}

} // namespace engine
