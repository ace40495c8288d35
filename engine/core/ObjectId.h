#pragma once
#include <cstdint>

namespace engine {

// Identity of a live object: a slot index (counted from 1, so a zeroed id is empty) and the
// slot's generation, bumped each time the slot is freed so that an old id finds nothing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsEmpty() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
};

} // namespace engine
