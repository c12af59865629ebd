#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Owns every game object and runs the component hooks in frame order. Creation takes effect at
// once; destruction is queued and applied together at the end of the frame, so lists walked
// during a frame never lose an element under their feet.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }
    TaskScheduler& tasks() { return tasks_; }

    // A new, empty, active object at the root of `scene` (or under `parent`). With no scene and
    // no parent the object is a template: it never runs hooks.
    GameObject& Create(std::string name, Scene* scene, GameObject* parent = nullptr);

    // A deep copy of `original` (a template or a live object) with its references among its own
    // objects pointing at the copies. Placed under `parent` (keeping its local transform), or at
    // the root of `scene`; `position` and `rotation` are world values when given.
    GameObject& Instantiate(const GameObject& original, Scene* scene, Transform* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Vector3> eulerAngles = std::nullopt);

    // Deferred to the end of the frame (or `delay` seconds of game time later).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    // At once; for unloading and tear-down outside the frame's hooks.
    void DestroyImmediate(GameObject& object);

    // ---- queries -------------------------------------------------------------------------------
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const; // an active object with that name
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& o : objects_) {
            if (o->isTemplate() || o->isDestroying() || (!includeInactive && !o->activeInHierarchy()))
                continue;
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (o->isTemplate() || o->isDestroying() || (!includeInactive && !o->activeInHierarchy()))
                continue;
            for (T* t : o->GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Counts every change of an object's world transform or layer: a walk that mirrors where
    // objects are (the physics bodies) may skip itself when nothing changed since its last one.
    std::uint64_t placementChanges() const { return placementChanges_; }
    void NotePlacementChange() { ++placementChanges_; }
    std::size_t liveComponentCount() const { return live_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- frame phases, called by the Engine ------------------------------------------------------
    void FixedUpdate();
    void RunStarts();
    void Update();
    void LateUpdate();
    void OnGUI();
    // Applies the queued destructions; returns how many objects went.
    std::size_t FlushDestroyed();

    // ---- used by GameObject and Component ------------------------------------------------------
    void RefreshActive(GameObject& object);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    void MoveToScene(GameObject& root, Scene* scene);
    // Turns a freshly built template root into a live root of `scene`; its hooks run now.
    void PlaceTemplateInScene(GameObject& root, Scene& scene);

private:
    // How many times one frame's flush takes up the work that the work itself queued (a Start
    // that enables more components, an OnDestroy that destroys more): past it, the rest waits for
    // the next frame, and the log says so.
    static constexpr int MAX_FLUSH_ROUNDS = 16;

    void Activate(GameObject& object);
    void CollectNewlyActive(GameObject& object, bool parentActive, std::vector<GameObject*>& became,
                            std::vector<GameObject*>& lost);
    void Enable(Component& c);
    void Disable(Component& c);
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject& object);
    void Release(GameObject& object);
    void BuryReleased();
    // A component comes alive: it joins the live list and the list of each frame hook it has.
    void Wake(Component& c);
    template <typename F> void ForEachLive(FrameHook phase, F&& hook);

    Engine* engine_;
    TaskScheduler tasks_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_; // awoken components, in the order they woke
    // The awoken components that override each per-frame hook, in the order they woke.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_, guiDrawers_;
    std::vector<Component*> pendingStart_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct Delayed {
        Handle<GameObject> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool liveDirty_ = false;
    std::uint64_t placementChanges_ = 0;
};

} // namespace engine
