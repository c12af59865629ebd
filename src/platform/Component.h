#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Collider2D;
class Engine;
class Fields;
class GameObject;
class Task;
class TaskRunner;
class Transform;
struct Collision2D;

using TaskId = std::uint64_t;

// The per-frame hooks a component may override, as bits: the frame loop walks, for each, only the
// components that have it.
enum class FrameHook : std::uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4, OnGUI = 8 };
using FrameHooks = std::uint8_t;
inline constexpr FrameHooks ALL_FRAME_HOOKS = 15;
constexpr bool HasHook(FrameHooks hooks, FrameHook hook) { return (hooks & static_cast<FrameHooks>(hook)) != 0; }

// A behaviour attached to a game object. The frame loop calls the hooks below; each says when.
// Hooks may create, destroy, move, activate or deactivate anything: destruction waits for the end
// of the frame, and physics delivers its callbacks after its step.
class Component : public Object {
public:
    Component();
    Component(const Component& other); // copies authored state, never identity or tasks
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // ---- hooks -----------------------------------------------------------------------------
    // Once, the first time the object is active in a live scene (also for disabled components),
    // before any OnEnable. Other components of the same template copy already exist.
    virtual void Awake() {}
    // Whenever the component becomes enabled on an active object (after Awake the first time).
    virtual void OnEnable() {}
    // Whenever it stops being enabled or its object goes inactive; its tasks are already stopped.
    virtual void OnDisable() {}
    // Once, before the first Update after the component was first enabled.
    virtual void Start() {}
    // Every frame, after physics and Start, in scaled game time.
    virtual void Update() {}
    // Every frame, after Update, tasks and animators.
    virtual void LateUpdate() {}
    // Every fixed physics step, before the physics world steps.
    virtual void FixedUpdate() {}
    // Solid contacts, delivered after the physics step that found them. The normal points from
    // the other collider toward this object.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    // Trigger overlaps, delivered after the physics step that found them.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    // During the GUI pass, after the world was drawn: overlays over everything.
    virtual void OnGUI() {}
    // When the component or its object is destroyed (end of frame), after OnDisable.
    virtual void OnDestroy() {}

    // Declares the authored fields once: scene and template loading read them, copying remaps the
    // references among them. Call the base class's first when deriving from another component.
    virtual void DescribeFields(Fields& fields) {}

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Which of the per-frame hooks this class overrides (every one, unless it says otherwise).
    virtual FrameHooks OverriddenFrameHooks() const { return ALL_FRAME_HOOKS; }
    // The name in scene files ("SpriteRenderer"); registered with the ComponentRegistry.
    std::string TypeName() const;

    // ---- resumable tasks ---------------------------------------------------------------------
    // Runs the task at once until its first wait; it then resumes once per frame after Update.
    // Tasks stop when the component is disabled or destroyed.
    TaskId StartCoroutine(Task task);
    void StopCoroutine(TaskId id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(TaskId id) const;

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    std::vector<std::unique_ptr<TaskRunner>> tasks_;
};

// Base for concrete components: supplies Clone through the copy constructor, and tells the frame
// loop which per-frame hooks the class overrides (hooks are public, as the overrides must be).
template <typename Derived, typename Base = Component> class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    FrameHooks OverriddenFrameHooks() const override
    {
        // A hook nobody overrode still names Component's own function.
        using Hook = void (Component::*)();
        FrameHooks hooks = 0;
        if (!std::is_same_v<decltype(&Derived::FixedUpdate), Hook>)
            hooks |= static_cast<FrameHooks>(FrameHook::FixedUpdate);
        if (!std::is_same_v<decltype(&Derived::Update), Hook>)
            hooks |= static_cast<FrameHooks>(FrameHook::Update);
        if (!std::is_same_v<decltype(&Derived::LateUpdate), Hook>)
            hooks |= static_cast<FrameHooks>(FrameHook::LateUpdate);
        if (!std::is_same_v<decltype(&Derived::OnGUI), Hook>)
            hooks |= static_cast<FrameHooks>(FrameHook::OnGUI);
        return hooks;
    }
};

} // namespace engine
