/*
 * Gives each Object a slot in one table while it lives, and turns ids back into pointers through
 * it. Slots are reused, and the generation kept in each tells a dead object's id from that of its
 * successor.
 */
#include "platform/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The table is process-wide: handles are plain values that may outlive any engine instance.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;

    ObjectId Add(Object* o)
    {
        std::uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id)
    {
        Slot& s = slots[id.index];
        s.object = nullptr;
        // After this, id {3, 1} no longer matches slot 3, even once a new object sits there as {3,
        // 2}.
        ++s.generation;
        // On wrap-around 0 is skipped, since it means no object.
        if (s.generation == 0)
            s.generation = 1;
        freeList.push_back(id.index);
    }
};

ObjectTable& Table()
{
    // Built on first use, so objects created during static initialisation find it ready and are
    // destroyed before it.
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() : id_(Table().Add(this)) {}
Object::Object(const Object&) : id_(Table().Add(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { Table().Remove(id_); }

Object* Object::Find(ObjectId id)
{
    auto& t = Table();
    if (id.generation == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

} // namespace engine
