/*
 * Owns the game objects and takes their components through waking, enabling, starting, frame hooks
 * and destruction. The phase lists hold plain pointers into objects owned elsewhere, so
 * destruction goes in stages: Destroy marks and queues, DestroyNow runs the last hooks and
 * unlinks, Release parks the object, and BuryReleased purges the lists before it frees anything.
 * Hooks can call back into this class, so awoken_, enabledCalled_ and started_ are set before the
 * hook they stand for, and queues are swapped out before they are walked. Frame hooks reach a
 * component only once RunStarts has handled it.
 */
#include "platform/World.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

World::World(Engine& engine) : engine_(&engine) {}

World::~World()
{
    // Tear down without hooks: the engine is going away, nothing may run any more.
    for (auto& o : objects_)
        for (auto& c : o->components_)
            c->StopAllCoroutines();
    objects_.clear();
}

// A child takes scene and template state from its parent, and the scene argument is then ignored.
// With neither parent nor scene the object becomes a template, which never turns active.
GameObject& World::Create(std::string name, Scene* scene, GameObject* parent)
{
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    // Must equal the slot that push_back fills next; Release finds the object through it.
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o.scene_ = parent->scene_;
        o.isTemplate_ = parent->isTemplate_;
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
    } else if (scene) {
        o.scene_ = scene;
        scene->roots_.push_back(&o);
    } else {
        o.isTemplate_ = true;
    }
    RefreshActive(o);
    return o;
}

namespace {

// Points references among the copied objects at the copies.
class ReferenceRemapper final : public FieldVisitor {
public:
    ReferenceRemapper(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}

    void Reference(const char*, const RefSlot& slot) override { Remap(*slot.id); }
    void ReferenceList(const char*, const RefListSlot& slot) override
    {
        for (std::size_t i = 0, n = slot.size(slot.vec); i < n; ++i)
            Remap(*slot.at(slot.vec, i).id);
    }
    void Nested(const char*, const NestedSlot& slot) override { slot.describe(slot.ptr, *this); }
    void NestedList(const char*, const NestedListSlot& slot) override
    {
        for (std::size_t i = 0, n = slot.size(slot.vec); i < n; ++i) {
            NestedSlot e = slot.at(slot.vec, i);
            e.describe(e.ptr, *this);
        }
    }

private:
    void Remap(ObjectId& id)
    {
        // Only targets inside the copied tree are in the map. A reference to anything outside
        // misses and keeps pointing at the original target.
        auto it = map_.find(Object::Find(id));
        if (it != map_.end())
            id = it->second->id();
    }
    const std::unordered_map<const Object*, Object*>& map_;
};

// Visits an object and everything below it, parents first. The visit must not change the tree.
template <typename Visit> void ForEachInSubtree(GameObject& root, Visit&& visit)
{
    visit(root);
    for (Transform* child : root.transform().children())
        ForEachInSubtree(child->gameObject(), visit);
}

} // namespace

// Works in three steps: copy the tree as dormant templates, remap the references among the copies,
// then link, place and activate the root. The position is in world space; without one, the copy
// keeps the original's local values under its new parent.
GameObject& World::Instantiate(const GameObject& original, Scene* scene, Transform* parent,
                               std::optional<Vector3> position, std::optional<Vector3> eulerAngles)
{
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;

    // Copies are built as templates, so that no hook runs before every reference is remapped.
    std::function<GameObject&(const GameObject&, GameObject*)> copyTree = [&](const GameObject& src,
                                                                              GameObject* dstParent) -> GameObject& {
        GameObject& dst = Create(src.name_, nullptr, dstParent);
        dst.isTemplate_ = true;
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPosition_ = src.transform_.localPosition_;
        dst.transform_.localEuler_ = src.transform_.localEuler_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        dst.transform_.MarkDirty();
        map[&src] = &dst;
        for (const auto& c : src.components_) {
            // A component awaiting release gets no copy, so references to it are not remapped.
            if (c->destroyed_)
                continue;
            std::unique_ptr<Component> copy = c->Clone();
            copy->gameObject_ = &dst;
            map[c.get()] = copy.get();
            copies.push_back(copy.get());
            dst.components_.push_back(std::move(copy));
        }
        for (Transform* child : src.transform_.children_)
            copyTree(child->gameObject(), &dst);
        return dst;
    };
    // The copy is complete before it is linked to its parent, so the parent may lie inside the
    // original without the copying running into its own output.
    GameObject& root = copyTree(original, nullptr);

    // Has to wait for the whole tree, because a field may refer to an object that is copied later
    // than its owner.
    ReferenceRemapper remapper(map);
    for (Component* c : copies)
        c->DescribeFields(remapper);

    // Place it, then let it come alive.
    if (parent) {
        // Linked by hand, so the local values stay as copied; the MarkDirty below then invalidates
        // the world matrices for the new parent.
        root.transform_.parent_ = parent;
        parent->children_.push_back(&root.transform_);
        MoveToScene(root, parent->gameObject().scene_);
        const bool isTemplate = parent->gameObject().isTemplate_;
        ForEachInSubtree(root, [&](GameObject& o) { o.isTemplate_ = isTemplate; });
    } else {
        // Without a parent and a scene the copies remain templates, and the RefreshActive at the
        // end wakes nothing.
        ForEachInSubtree(root, [&](GameObject& o) { o.isTemplate_ = scene == nullptr; });
        MoveToScene(root, scene);
        if (scene)
            scene->roots_.push_back(&root);
    }
    root.transform_.MarkDirty();
    if (position)
        root.transform_.SetPosition(*position);
    if (eulerAngles) {
        // World rotation: local = world less the parent's z rotation.
        Vector3 e = *eulerAngles;
        // Under a parent at 30 degrees, a requested 90 is stored as local 60. The x and y angles
        // are stored as given, relative to the parent.
        if (parent)
            e.z -= parent->rotationZ();
        root.transform_.SetLocalEulerAngles(e);
    }
    // Comes last, so that Awake and OnEnable already see the final place, scene and references.
    RefreshActive(root);
    return root;
}

void World::MoveToScene(GameObject& root, Scene* scene)
{
    ForEachInSubtree(root, [&](GameObject& o) { o.scene_ = scene; });
}

// Brings the template itself to life instead of copying it. The root must have no parent, since it
// is entered among the scene's roots.
void World::PlaceTemplateInScene(GameObject& root, Scene& scene)
{
    ForEachInSubtree(root, [&](GameObject& o) {
        o.isTemplate_ = false;
        o.scene_ = &scene;
    });
    scene.roots_.push_back(&root);
    RefreshActive(root);
}

// ---- activation ------------------------------------------------------------------------------

void World::CollectNewlyActive(GameObject& o, bool parentActive, std::vector<GameObject*>& became,
                               std::vector<GameObject*>& lost)
{
    // The result is handed down as parentActive, so one inactive, template or dying object
    // switches off everything below it.
    const bool now = parentActive && o.activeSelf_ && !o.isTemplate_ && !o.destroying_;
    // Only changes are recorded, so a repeated refresh with the same state calls no hooks.
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        (now ? became : lost).push_back(&o);
    }
    for (Transform* c : o.transform_.children_)
        CollectNewlyActive(c->gameObject(), now, became, lost);
}

// Settles activeInHierarchy_ for the whole subtree before the first hook runs, so no hook sees it
// half switched. Then come all disables, all wakes and all enables, in that order.
void World::RefreshActive(GameObject& object)
{
    const GameObject* p = object.parent();
    // A root has nothing above it and counts as having an active parent.
    const bool parentActive = p ? p->activeInHierarchy_ : true;
    std::vector<GameObject*> became, lost;
    CollectNewlyActive(object, parentActive, became, lost);

    for (GameObject* o : lost)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enabledCalled_)
                Disable(*o->components_[i]);

    // Every component of the newly active objects wakes before any of them is enabled. An object
    // that one of them destroys meanwhile (a duplicate retiring itself) neither wakes nor starts.
    for (GameObject* o : became) {
        if (o->destroying_)
            continue;
        // Walked by index because Awake may add components and make the vector reallocate. One
        // added that way to an active object was already woken by ComponentAdded, and the awoken_
        // check skips it.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ || c.destroyed_)
                continue;
            Wake(c);
            c.Awake();
        }
    }
    for (GameObject* o : became) {
        // Tested again, because an Awake in the loop above may have switched the object off.
        if (!o->activeInHierarchy_ || o->destroying_)
            continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && c.enabled_ && !c.enabledCalled_ && !c.destroyed_)
                Enable(c);
        }
    }
}

// On an inactive object or a template nothing happens yet; RefreshActive wakes the component when
// the object turns active.
void World::ComponentAdded(Component& c)
{
    GameObject& o = *c.gameObject_;
    if (!o.activeInHierarchy_)
        return;
    Wake(c);
    c.Awake();
    // The flags are read after Awake, which may have disabled the component, switched off its
    // object or already caused OnEnable.
    if (o.activeInHierarchy_ && c.enabled_ && !c.enabledCalled_ && !c.destroyed_)
        Enable(c);
}

// Compares the wanted state with enabledCalled_, the last state told to the component, so setting
// the same value twice calls a hook once. Before Awake the change is only stored in enabled_,
// which RefreshActive reads later.
void World::ComponentEnabledChanged(Component& c)
{
    if (!c.awoken_)
        return;
    const bool should = c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.destroyed_;
    if (should && !c.enabledCalled_)
        Enable(c);
    else if (!should && c.enabledCalled_)
        Disable(c);
}

void World::Enable(Component& c)
{
    c.enabledCalled_ = true;
    c.OnEnable();
    // A component switched on, off and on again before its Start is queued twice; RunStarts skips
    // the second entry because started_ is set by then.
    if (!c.started_)
        pendingStart_.push_back(&c);
}

// Disabling ends the component's coroutines, and enabling it again does not bring them back here.
// started_ is left alone, so Start runs once in a component's life.
void World::Disable(Component& c)
{
    c.StopAllCoroutines();
    c.enabledCalled_ = false;
    c.OnDisable();
}

// ---- frame phases --------------------------------------------------------------------------

void World::Wake(Component& c)
{
    // Registration happens once, at waking, and lasts until destruction. Disabled components stay
    // in the lists and are passed over during the walk, which keeps their place in the order.
    c.awoken_ = true;
    live_.push_back(&c);
    const FrameHooks hooks = c.OverriddenFrameHooks();
    if (HasHook(hooks, FrameHook::FixedUpdate))
        fixedUpdaters_.push_back(&c);
    if (HasHook(hooks, FrameHook::Update))
        updaters_.push_back(&c);
    if (HasHook(hooks, FrameHook::LateUpdate))
        lateUpdaters_.push_back(&c);
    if (HasHook(hooks, FrameHook::OnGUI))
        guiDrawers_.push_back(&c);
}

// Calls the hook in the order the components woke. The index loop tolerates a list that grows
// while a hook runs.
template <typename F> void World::ForEachLive(FrameHook phase, F&& hook)
{
    std::vector<Component*>& list = phase == FrameHook::FixedUpdate  ? fixedUpdaters_
                                    : phase == FrameHook::Update     ? updaters_
                                    : phase == FrameHook::LateUpdate ? lateUpdaters_
                                                                     : guiDrawers_;
    // Components woken during the walk are appended; they have not started, so they are skipped.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // started_ keeps a component from updating before its Start. Destroyed entries may linger
        // here until BuryReleased erases them.
        if (c->started_ && c->enabledCalled_ && !c->destroyed_)
            hook(*c);
    }
}

void World::FixedUpdate()
{
    ForEachLive(FrameHook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
}
void World::Update()
{
    ForEachLive(FrameHook::Update, [](Component& c) { c.Update(); });
}
void World::LateUpdate()
{
    ForEachLive(FrameHook::LateUpdate, [](Component& c) { c.LateUpdate(); });
}
void World::OnGUI()
{
    ForEachLive(FrameHook::OnGUI, [](Component& c) { c.OnGUI(); });
}

void World::RunStarts()
{
    // Start may enable or create components that want their Start this frame too.
    for (int round = 0; !pendingStart_.empty(); ++round) {
        // Checked before the batch is taken, so exactly MAX_FLUSH_ROUNDS batches run and the
        // leftover stays in pendingStart_.
        if (round == MAX_FLUSH_ROUNDS) {
            Log::Warning("[World] RunStarts() stopped after " + std::to_string(MAX_FLUSH_ROUNDS) + " rounds; " +
                         std::to_string(pendingStart_.size()) + " components wait for the next frame's Start");
            break;
        }
        std::vector<Component*> batch;
        // Components enabled by a Start go into the emptied queue and form the next round, leaving
        // this batch undisturbed.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // One disabled since it was queued is dropped here; Enable queues it again.
            if (c->destroyed_ || c->started_ || !c->enabledCalled_)
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(GameObject& object, float delay)
{
    if (object.destroying_)
        return;
    if (delay > 0.0f) {
        // The deadline is in scaled game time: a delay of 2 asked for at 10 s falls due at 12, and
        // a time scale of 0 holds it back. The handle allows for the object going away earlier.
        delayed_.push_back({Handle<GameObject>(object), engine_->time().timeAsDouble() + delay});
        return;
    }
    // Marking the subtree hides it from the queries at once and turns further Destroy calls on it
    // into no-ops. Its components still receive frame hooks until the queue is flushed.
    MarkDestroying(object);
    destroyQueue_.emplace_back(object);
}

void World::MarkDestroying(GameObject& object)
{
    ForEachInSubtree(object, [](GameObject& o) { o.destroying_ = true; });
}

// Sets no mark, so the same component can be queued twice; FlushDestroyed skips the repeat.
void World::Destroy(Component& component) { componentDestroyQueue_.emplace_back(&component); }

// Disables every component of the subtree before the first OnDestroy, so no OnDestroy meets a
// neighbour that is still enabled from before. Memory is kept: the objects go to the graveyard
// until BuryReleased.
void World::DestroyNow(GameObject& object)
{
    // Collect the subtree first: OnDestroy may reparent or create things.
    std::vector<GameObject*> subtree;
    ForEachInSubtree(object, [&](GameObject& o) { subtree.push_back(&o); });

    for (GameObject* o : subtree) {
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->enabledCalled_)
                Disable(*o->components_[i]);
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that never woke gets no OnDestroy, matching the Awake it never had.
            if (c.awoken_ && !c.destroyed_)
                c.OnDestroy();
            c.destroyed_ = true;
        }
    }
    // Only the top object is cut from its parent or scene; links inside the subtree go down with
    // it.
    if (Transform* p = object.transform_.parent_) {
        std::erase(p->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    } else if (object.scene_) {
        std::erase(object.scene_->roots_, &object);
    }
    // Without this flag BuryReleased would free the objects while the phase lists still point at
    // their components.
    liveDirty_ = true;
    for (GameObject* o : subtree)
        Release(*o);
}

void World::Release(GameObject& object)
{
    // Swap-remove from storage; the object is freed once live_ no longer points at its components.
    const std::size_t i = object.worldIndex_;
    // Moving the owning pointer leaves the object at its address, so pointers to it and its
    // components hold for now.
    graveyard_.push_back(std::move(objects_[i]));
    // Releasing slot 1 of five moves the object from slot 4 into it and updates its index. For the
    // last slot there is nothing to move, only the emptied entry to pop.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->worldIndex_ = i;
    }
    objects_.pop_back();
}

// The lists are purged first because the test reads destroyed_ from the components themselves,
// which must still be in memory.
void World::BuryReleased()
{
    if (liveDirty_) {
        const auto dead = [](Component* c) { return c->destroyed_; };
        std::erase_if(live_, dead);
        for (std::vector<Component*>* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_, &guiDrawers_})
            std::erase_if(*list, dead);
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        liveDirty_ = false;
    }
    // Parked objects can list each other as children; emptying the lists first leaves none
    // pointing at a neighbour freed before it.
    for (auto& o : graveyard_)
        o->transform_.children_.clear();
    graveyard_.clear();
}

// Skips the queue and frees the memory before returning, so the caller's reference is dangling
// afterwards.
void World::DestroyImmediate(GameObject& object)
{
    DestroyNow(object);
    BuryReleased();
}

// Moves due delayed requests into the queue, then works through both queues until they are empty,
// since OnDisable and OnDestroy may ask for more. Returns the number of queued objects destroyed,
// without their descendants or single components.
std::size_t World::FlushDestroyed()
{
    std::size_t count = 0;
    const double now = engine_->time().timeAsDouble();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->at <= now) {
            // An object that is gone or already marked needs no second entry; the delayed request
            // is dropped either way.
            if (GameObject* o = it->object.get(); o && !o->destroying_) {
                MarkDestroying(*o);
                destroyQueue_.emplace_back(*o);
            }
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }

    for (int round = 0; !destroyQueue_.empty() || !componentDestroyQueue_.empty(); ++round) {
        if (round == MAX_FLUSH_ROUNDS) {
            Log::Warning("[World] FlushDestroyed() stopped after " + std::to_string(MAX_FLUSH_ROUNDS) + " rounds; " +
                         std::to_string(destroyQueue_.size() + componentDestroyQueue_.size()) +
                         " destructions wait for the next frame");
            break;
        }
        std::vector<Handle<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& h : components) {
            Component* c = h.get();
            if (!c || c->destroyed_)
                continue;
            if (c->enabledCalled_)
                Disable(*c);
            if (c->awoken_)
                c->OnDestroy();
            c->destroyed_ = true;
            liveDirty_ = true;
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Parked rather than freed, because the phase lists and pendingStart_ may still
                // point at the component.
                deadComponents_.push_back(std::move(*it));
                list.erase(it);
            }
        }

        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& h : objects) {
            if (GameObject* o = h.get()) {
                DestroyNow(*o);
                ++count;
            }
        }
    }
    // Has to precede the clear below: it reads destroyed_ from the parked components while purging
    // the lists.
    BuryReleased();
    deadComponents_.clear();
    return count;
}

// ---- queries ---------------------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const
{
    // Returns the first match in storage order. Release moves the last object into a freed slot,
    // so with several matches the one returned can change after a destruction. Templates are never
    // active and so never found.
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag)
            return o.get();
    return nullptr;
}

// Applies the same filter as FindWithTag and gives an empty list when nothing matches.
std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag)
            out.push_back(o.get());
    return out;
}

// Compares the whole name; unlike in Transform::Find, a '/' does not separate levels.
GameObject* World::Find(std::string_view name) const
{
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroying_ && o->name_ == name)
            return o.get();
    return nullptr;
}

} // namespace engine
