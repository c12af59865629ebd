#pragma once

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Fields;

template <typename T> struct IsHandle : std::false_type {};
template <typename T> struct IsHandle<Handle<T>> : std::true_type {};
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
concept Describable = requires(T& t, Fields& f)
{
    t.DescribeFields(f);
};

// The one declaration of a component's (or a nested record's) authored fields:
//
//     void DescribeFields(engine::Fields& f) override { f("speed", speed); f("target", target); }
//
// Visitors walk it to read scene and template files, and to remap references when copying.
// Supported: anything nlohmann::json converts (numbers, bools, strings, enums as numbers, the
// engine's Vector2/Vector3/Color/Rect as arrays, vectors and maps of those), handles to game
// objects and components ({"ref": "id"} in files), vectors of handles, records with their own
// DescribeFields, and vectors of such records.
class Fields {
public:
    struct ValueSlot {
        void* ptr;
        void (*read)(void* ptr, const nlohmann::json& from);
        nlohmann::json (*write)(const void* ptr);
    };
    struct RefSlot {
        ObjectId* id;
        // Points the id at `target` or at its component of the handle's type; false when the
        // object has none.
        bool (*bind)(ObjectId& id, GameObject* target);
        // The game object the id names (the component's object for component handles).
        GameObject* (*target)(ObjectId id);
    };
    struct RefListSlot {
        void* vec;
        std::size_t (*size)(void* vec);
        void (*resize)(void* vec, std::size_t n);
        RefSlot (*at)(void* vec, std::size_t i);
    };
    struct NestedSlot {
        void* ptr;
        void (*describe)(void* ptr, Fields& fields);
    };
    struct NestedListSlot {
        void* vec;
        std::size_t (*size)(void* vec);
        void (*resize)(void* vec, std::size_t n);
        NestedSlot (*at)(void* vec, std::size_t i);
    };

    virtual ~Fields() = default;

    template <typename T> void operator()(const char* name, T& value)
    {
        if constexpr (IsHandle<T>::value) {
            Reference(name, MakeRef(value));
        } else if constexpr (Describable<T>) {
            Nested(name, NestedSlot{&value, [](void* p, Fields& f) { static_cast<T*>(p)->DescribeFields(f); }});
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            if constexpr (IsHandle<E>::value) {
                ReferenceList(name,
                              RefListSlot{&value, [](void* v) { return static_cast<T*>(v)->size(); },
                                          [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); },
                                          [](void* v, std::size_t i) { return MakeRef((*static_cast<T*>(v))[i]); }});
            } else if constexpr (Describable<E>) {
                NestedList(name, NestedListSlot{&value, [](void* v) { return static_cast<T*>(v)->size(); },
                                                [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); },
                                                [](void* v, std::size_t i) {
                                                    return NestedSlot{&(*static_cast<T*>(v))[i],
                                                                      [](void* p, Fields& f) {
                                                                          static_cast<E*>(p)->DescribeFields(f);
                                                                      }};
                                                }});
            } else {
                Value(name, MakeValue(value));
            }
        } else {
            Value(name, MakeValue(value));
        }
    }

    // A reference the component cannot do without: a file that leaves it out or null fails to
    // load, naming the field. Every other visitor sees it as a plain reference.
    template <typename H> void Required(const char* name, H& handle) requires IsHandle<H>::value
    {
        RequiredReference(name, MakeRef(handle));
    }

    virtual void Value(const char* name, const ValueSlot& slot) = 0;
    virtual void Reference(const char* name, const RefSlot& slot) = 0;
    virtual void RequiredReference(const char* name, const RefSlot& slot) { Reference(name, slot); }
    virtual void ReferenceList(const char* name, const RefListSlot& slot) = 0;
    virtual void Nested(const char* name, const NestedSlot& slot) = 0;
    virtual void NestedList(const char* name, const NestedListSlot& slot) = 0;

private:
    template <typename T> static ValueSlot MakeValue(T& value)
    {
        return ValueSlot{&value, [](void* p, const nlohmann::json& j) { j.get_to(*static_cast<T*>(p)); },
                         [](const void* p) { return nlohmann::json(*static_cast<const T*>(p)); }};
    }
    template <typename H> static RefSlot MakeRef(H& handle);
};

// Visitors that do nothing for some kinds of field derive from this.
class FieldVisitor : public Fields {
public:
    void Value(const char*, const ValueSlot&) override {}
    void Reference(const char*, const RefSlot&) override {}
    void ReferenceList(const char*, const RefListSlot&) override {}
    void Nested(const char*, const NestedSlot&) override {}
    void NestedList(const char*, const NestedListSlot&) override {}
};

namespace detail {
bool BindObject(ObjectId& id, GameObject* target);
GameObject* TargetOfObject(ObjectId id);
GameObject* TargetOfComponent(ObjectId id);
} // namespace detail

} // namespace engine

#include "platform/GameObject.h"

namespace engine {

template <typename H> Fields::RefSlot Fields::MakeRef(H& handle)
{
    using T = std::remove_pointer_t<decltype(handle.get())>;
    if constexpr (std::is_same_v<T, GameObject>) {
        return RefSlot{&handle.rawId(), &detail::BindObject, &detail::TargetOfObject};
    } else {
        return RefSlot{&handle.rawId(),
                       [](ObjectId& id, GameObject* target) {
                           if (!target) {
                               id = {};
                               return true;
                           }
                           T* c = target->GetComponent<T>();
                           id = c ? static_cast<const Object*>(c)->id() : ObjectId{};
                           return c != nullptr;
                       },
                       &detail::TargetOfComponent};
    }
}

} // namespace engine
