/*
 * Forwards questions about a hit to its collider; a miss yields null or an empty tag.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

const std::string& RaycastHit2D::tag() const
{
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return collider ? collider->tag() : none;
}

} // namespace engine
