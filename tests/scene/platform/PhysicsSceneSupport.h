#pragma once

// Helpers for the physics scene tests: objects with colliders and bodies, and a component that
// writes down every contact and trigger message it receives.

#include "platform/Engine.h"
#include "platform/physics/PhysicsComponents.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

struct ContactLog : ComponentOf<ContactLog> {
    std::vector<std::string> messages; // "CollisionEnter Floor", "TriggerExit Zone", ...
    std::vector<Vector2> enterNormals; // the first contact's normal of each CollisionEnter
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(Collider2D&)> onTriggerEnter;
    std::function<void(Collider2D&)> onTriggerExit;
    std::vector<std::string>* alsoTo = nullptr; // outlives the object, for tests that destroy it

    void OnCollisionEnter2D(const Collision2D& c) override
    {
        Note("CollisionEnter", *c.gameObject);
        if (c.contactCount() > 0)
            enterNormals.push_back(c.GetContact(0).normal);
        if (onCollisionEnter)
            onCollisionEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", *c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.gameObject); }
    void OnTriggerEnter2D(Collider2D& other) override
    {
        Note("TriggerEnter", other.gameObject());
        if (onTriggerEnter)
            onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other.gameObject()); }
    void OnTriggerExit2D(Collider2D& other) override
    {
        Note("TriggerExit", other.gameObject());
        if (onTriggerExit)
            onTriggerExit(other);
    }

    int Count(const std::string& message) const
    {
        int n = 0;
        for (const std::string& m : messages)
            n += m == message ? 1 : 0;
        return n;
    }
    // The messages other than the stays, which repeat every step.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> out;
        for (const std::string& m : messages) {
            if (m.find("Stay") == std::string::npos)
                out.push_back(m);
        }
        return out;
    }

private:
    void Note(const char* what, const GameObject& other)
    {
        messages.push_back(std::string(what) + " " + other.name());
        if (alsoTo)
            alsoTo->push_back(messages.back());
    }
};

inline GameObject& Block(const std::string& name, Vector2 at, Vector2 size, const std::string& tag = "Ground")
{
    GameObject& o = CreateGameObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o;
}

inline Rigidbody2D& Body(GameObject& o, RigidbodyType2D type = RigidbodyType2D::Dynamic)
{
    Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
    rb.SetBodyType(type);
    rb.SetFreezeRotation(true);
    return rb;
}

// A ninja-sized capsule on a dynamic body, with a contact log.
inline GameObject& Ninja(Vector2 at)
{
    GameObject& o = CreateGameObject("Ninja");
    o.SetTag("Player");
    o.transform().SetPosition(at);
    CapsuleCollider2D& capsule = o.AddComponent<CapsuleCollider2D>();
    capsule.SetSize({0.5f, 1.0f});
    Body(o);
    o.AddComponent<ContactLog>();
    return o;
}

inline PhysicsWorld& Physics() { return Engine::Current().Get<PhysicsWorld>(); }

} // namespace physics_test
