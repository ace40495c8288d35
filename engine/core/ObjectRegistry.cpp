/*
 * Keeps a growing table of slots and resolves an id only while its generation matches the slot's.
 * Register takes the most recently freed slot before adding one; Unregister clears the pointer,
 * raises the generation and puts the index on the free list.
 */
#include "engine/core/ObjectRegistry.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is never used
    std::vector<uint32_t> free;
    int live = 0;
};
Table& TheTable() {
    static Table table;
    return table;
}
} // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size())
        return;
    Slot& slot = t.slots[id.index];
    // A stale or repeated id must stop here, or the index could enter the free list twice and two
    // objects would share a slot.
    if (slot.generation != id.generation || !slot.object)
        return;
    slot.object = nullptr;
    // After {1, 1} is freed, the next object in that slot gets {1, 2}, and Find({1, 1}) returns
    // nullptr.
    ++slot.generation;
    t.free.push_back(id.index);
    --t.live;
}

Object* ObjectRegistry::Find(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int ObjectRegistry::LiveCount() { return TheTable().live; }

} // namespace engine
