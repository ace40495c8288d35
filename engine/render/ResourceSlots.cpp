/*
 * Hands out 32-bit ids from numbered slots, keeping a generation and an in-use flag for each slot
 * and a stack of freed ones. Release and IsLive turn down a value whose generation no longer
 * matches its slot.
 */
#include "engine/render/ResourceSlots.h"

#include "engine/core/Errors.h"

namespace engine {

uint32_t ResourceSlots::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Stopping here keeps the index within its 16 bits, clear of the generation.
        if (generations_.size() >= 0xffffu)
            throw InvalidOperationError("too many graphics resources at once (65,535 of one kind)");
        generations_.push_back(1);
        inUse_.push_back(false);
        index = static_cast<uint32_t>(generations_.size());
    }
    inUse_[index - 1] = true;
    ++live_;
    // Slot 3 in generation 2 gives 0x00020003.
    return (uint32_t{generations_[index - 1]} << 16) | index;
}

bool ResourceSlots::Release(uint32_t value) {
    if (!IsLive(value))
        return false;
    const uint32_t index = IndexOf(value);
    inUse_[index - 1] = false;
    uint16_t& generation = generations_[index - 1];
    generation = static_cast<uint16_t>(generation + 1);
    if (generation == 0)
        generation = 1;
    free_.push_back(index);
    --live_;
    return true;
}

bool ResourceSlots::IsLive(uint32_t value) const {
    const uint32_t index = IndexOf(value);
    // Zero is tested first because index - 1 would wrap around.
    if (index == 0 || index > generations_.size() || !inUse_[index - 1])
        return false;
    return generations_[index - 1] == (value >> 16);
}

} // namespace engine
