/*
 * Ties the four physics component types to the names the registry knows them by; files that use a
 * name depend on its spelling.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
}

} // namespace engine
