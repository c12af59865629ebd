/*
 * Keeps a rigid body's settings and passes them on to its Box2D body while one is linked. Setters
 * store the value first and then touch the body, so they work with or without one; forces, torques
 * and sleep requests are dropped when there is no body. Position and rotation are shared with the
 * transform, whose version decides which side is current. Angles are degrees here and radians in
 * Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsSpace.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>

namespace engine {

Rigidbody2D::~Rigidbody2D()
{
    // Still set if the component is freed without having been unregistered; the world must not
    // keep a pointer to it.
    if (link_.world)
        link_.world->Forget(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    bodyType_ = type;
    // The mass goes along because Box2D recomputes a body's mass from its fixtures when the type
    // changes.
    if (link_.body)
        link_.world->space().SetBodyKind(link_.body, ToBodyKind(type), mass_);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::velocity() const
{
    if (!link_.body)
        return velocity_;
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    velocity_ = velocity;
    if (link_.body)
        link_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const
{
    // A body turning at pi radians per second reads as 180.
    return link_.body ? link_.body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    angularVelocity_ = degreesPerSecond;
    if (link_.body)
        link_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    gravityScale_ = scale;
    if (link_.body) {
        link_.body->SetGravityScale(scale);
        link_.body->SetAwake(true); // a body resting with gravity off must fall when it comes back
    }
}

void Rigidbody2D::SetDrag(float drag)
{
    drag_ = drag;
    if (link_.body)
        link_.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    angularDrag_ = drag;
    if (link_.body)
        link_.body->SetAngularDamping(drag);
}

void Rigidbody2D::SetMass(float mass)
{
    mass_ = mass;
    if (link_.body)
        PhysicsSpace::SetBodyMass(link_.body, mass);
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    freezeRotation_ = freeze;
    if (!link_.body)
        return;
    link_.body->SetFixedRotation(freeze);
    // Box2D's SetFixedRotation recomputes the mass from the fixtures, so the configured mass has
    // to be applied again afterwards.
    PhysicsSpace::SetBodyMass(link_.body, mass_);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode)
{
    collisionDetection_ = mode;
    // Box2D already sweeps dynamic bodies against static ones; the bullet flag extends that to
    // other moving bodies, at extra cost.
    if (link_.body)
        link_.body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const
{
    // A transform moved since the last step leads until the next step carries it over.
    if (!link_.body || transform().version() != link_.writtenVersion)
        return transform().position();
    const b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const
{
    // Same rule as position(): a transform whose version differs from the written one is newer
    // than the body.
    if (!link_.body || transform().version() != link_.writtenVersion)
        return transform().rotationZ();
    return link_.body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 position)
{
    const Vector3 now = transform().position();
    // Physics is 2D, so the transform's depth is carried over unchanged.
    transform().SetPosition({position.x, position.y, now.z});
    if (link_.world)
        link_.world->PullFromTransform(*this);
}

void Rigidbody2D::SetRotation(float degrees)
{
    transform().SetRotationZ(degrees);
    // Moves the body right away instead of at the next sync.
    if (link_.world)
        link_.world->PullFromTransform(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (!link_.body)
        return;
    // An impulse changes the velocity at once, while a force accumulates and acts over the next
    // step. The final true wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        link_.body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        link_.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!link_.body)
        return;
    if (mode == ForceMode2D::Impulse)
        link_.body->ApplyAngularImpulse(torque * Mathf::Deg2Rad, true);
    else
        link_.body->ApplyTorque(torque * Mathf::Deg2Rad, true);
}

void Rigidbody2D::AddExplosionForce(float strength, Vector2 centre, float radius, ForceMode2D mode)
{
    const Vector2 away = position() - centre;
    const float distance = away.magnitude();
    // Written as a negation so that a NaN radius is refused too. The lower bound on distance
    // prevents a division by zero below, where no direction exists.
    if (!(radius > 0.0f) || distance >= radius || distance < 1e-6f)
        return;
    // With strength 10, radius 4 and the body 1 away, the push is 10 * (1 - 1/4) = 7.5 along the
    // unit vector from the centre.
    AddForce(away / distance * (strength * (1.0f - distance / radius)), mode);
}

bool Rigidbody2D::IsSleeping() const { return link_.body && !link_.body->IsAwake(); }

void Rigidbody2D::WakeUp()
{
    if (link_.body)
        link_.body->SetAwake(true);
}

void Rigidbody2D::Sleep()
{
    // Box2D also zeroes the velocities and pending forces of a body put to sleep, so waking it
    // does not resume its motion.
    if (link_.body)
        link_.body->SetAwake(false);
}

void Rigidbody2D::DescribeFields(Fields& fields)
{
    fields("bodyType", bodyType_);
    fields("mass", mass_);
    fields("linearDrag", drag_);
    fields("angularDrag", angularDrag_);
    fields("gravityScale", gravityScale_);
    fields("freezeRotation", freezeRotation_);
    fields("collisionDetection", collisionDetection_);
}

void Rigidbody2D::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void Rigidbody2D::OnDisable()
{
    if (link_.world)
        link_.world->Unregister(*this);
}

} // namespace engine
