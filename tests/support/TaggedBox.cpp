/*
 * Builds an object whose name and tag are the same, places it, and gives it a box collider with
 * the caller's size and trigger flag.
 */
#include "support/TaggedBox.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsComponents.h"

namespace testing_support {

engine::GameObject& TaggedBox(const std::string& tag, engine::Vector3 at, engine::Vector2 size, bool trigger)
{
    engine::GameObject& o = engine::CreateGameObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
}

} // namespace testing_support
