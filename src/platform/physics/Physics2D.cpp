/*
 * Forwards free-function queries and layer settings to the PhysicsWorld of the current engine. The
 * world is looked up anew at each call and not kept, so a call acts on whichever engine is current
 * at that moment, and the results and their rules are those of the world's own methods.
 */
#include "platform/physics/Physics2D.h"

#include "platform/Engine.h"

namespace engine::Physics2D {

namespace {
PhysicsWorld& World() { return Engine::Current().Get<PhysicsWorld>(); }
} // namespace

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    return World().Raycast(origin, direction, distance, mask);
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask)
{
    return World().RaycastAll(origin, direction, distance, mask);
}

Collider2D* OverlapCircle(Vector2 centre, float radius, LayerMask mask)
{
    return World().OverlapCircle(centre, radius, mask);
}

std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, LayerMask mask)
{
    return World().OverlapCircleAll(centre, radius, mask);
}

LayerMask GetMask(std::initializer_list<std::string_view> names) { return World().GetMask(names); }

int NameToLayer(std::string_view name) { return World().NameToLayer(name); }

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) { World().IgnoreLayerCollision(layerA, layerB, ignore); }

} // namespace engine::Physics2D
