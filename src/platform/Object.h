#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Identity of a live engine object (game object or component). Handles hold the id, never the
// pointer, so a destroyed object reads as empty instead of dangling: the slot's generation moves
// on when its object dies.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 = no object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&);            // a copy is a new object with an identity of its own
    Object& operator=(const Object&); // keeps this object's identity
    virtual ~Object();

    ObjectId id() const { return id_; }

    // The live object with this id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

} // namespace engine
