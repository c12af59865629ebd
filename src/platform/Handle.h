#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// A weak reference to a game object or a component: reads as empty once the object is destroyed,
// so "if it still exists" is one test and never a dangling pointer.
template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    Handle(T& object) : Handle(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get())
    {}

    T* get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { id_ = {}; }

    ObjectId id() const { return id_; }
    // For the loaders that bind references by id.
    ObjectId& rawId() { return id_; }

private:
    ObjectId id_;
};

} // namespace engine
