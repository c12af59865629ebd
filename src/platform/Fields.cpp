/*
 * Supplies the non-template functions that reference slots point at, turning game objects into ids
 * and back; an id naming nothing suitable yields null.
 */
#include "platform/Fields.h"

namespace engine::detail {

bool BindObject(ObjectId& id, GameObject* target)
{
    id = target ? target->id() : ObjectId{};
    return true;
}

GameObject* TargetOfObject(ObjectId id) { return dynamic_cast<GameObject*>(Object::Find(id)); }

GameObject* TargetOfComponent(ObjectId id)
{
    auto* c = dynamic_cast<Component*>(Object::Find(id));
    return c ? &c->gameObject() : nullptr;
}

} // namespace engine::detail
