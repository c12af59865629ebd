/*
 * Holds the game object operations that must keep the world informed: activation, adding
 * components, reparenting and layer changes. Each one updates the object's own fields first and
 * then calls the world, which works from the new state. Reparenting also keeps the parent's child
 * list and the scene's root list in step.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return world_->engine(); }

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    world_->RefreshActive(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    // Taken before the move below empties the pointer. The back pointer is set before the world
    // hears of the component.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->ComponentAdded(c);
    return c;
}

void GameObject::SetParentObject(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == parent())
        return;
    if (newParent && newParent->transform_.IsChildOf(transform_))
        return; // an object cannot become its own descendant

    // Read before the links change, since afterwards these values would be computed from the new
    // parent.
    const Vector3 worldPos = transform_.position();
    const float worldRot = transform_.rotationZ();
    const Vector3 worldScale = transform_.lossyScale();

    // An object sits either in its parent's child list or in its scene's roots, so it leaves one
    // before joining the other.
    if (Transform* old = transform_.parent_) {
        std::erase(old->children_, &transform_);
    } else if (scene_) {
        std::erase(scene_->roots_, this);
    }
    transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&transform_);
        world_->MoveToScene(*this, newParent->scene_);
        isTemplate_ = newParent->isTemplate_;
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
    transform_.MarkDirty();

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotationZ(worldRot);
        if (newParent) {
            const Vector3 ps = newParent->transform_.lossyScale();
            // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. A
            // zero parent scale keeps the world value instead of dividing.
            auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
            transform_.SetLocalScale(
                {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
        } else {
            transform_.SetLocalScale(worldScale);
        }
    }
    world_->RefreshActive(*this);
}

void GameObject::SetLayer(int l)
{
    if (l == layer_)
        return;
    layer_ = l;
    world_->NotePlacementChange();
}

} // namespace engine
