#pragma once

// Everything game code needs of 2D physics, and the registration of its component types.

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

class ComponentRegistry;

// Makes "Rigidbody2D", "BoxCollider2D", "CircleCollider2D" and "CapsuleCollider2D" known to scene
// and template files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
