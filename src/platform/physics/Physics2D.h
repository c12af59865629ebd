#pragma once

// Short forms of the physics queries on the current engine, for game code:
//   if (RaycastHit2D hit = Physics2D::Raycast(from, dir, 0.85f)) { ... hit.tag() ... }

#include "platform/physics/PhysicsWorld.h"

namespace engine::Physics2D {

inline constexpr float kInfinity = PhysicsWorld::kInfinity;

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                     LayerMask mask = kDefaultRaycastLayers);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                     LayerMask mask = kDefaultRaycastLayers);
Collider2D* OverlapCircle(Vector2 centre, float radius, LayerMask mask = kDefaultRaycastLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, LayerMask mask = kDefaultRaycastLayers);
// The mask of the named layers (see the physics settings).
LayerMask GetMask(std::initializer_list<std::string_view> names);
int NameToLayer(std::string_view name);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

} // namespace engine::Physics2D
