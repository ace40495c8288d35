#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The slot allocator behind device ids: values pack a slot (low 16 bits, from 1) with the slot's
// generation (high 16 bits), bumped when the slot is freed, so that a stale value finds nothing.
// Freed slots are reused; a generation that wraps skips 0, keeping every value non-zero.
class ResourceSlots {
public:
    uint32_t Allocate();          // throws InvalidOperationError past 65,535 live slots
    bool Release(uint32_t value); // false for a stale or empty value
    bool IsLive(uint32_t value) const;
    static uint32_t IndexOf(uint32_t value) { return value & 0xffffu; } // 1-based; 0 for empty
    int LiveCount() const { return live_; }
    uint32_t Capacity() const { return static_cast<uint32_t>(generations_.size()); } // slots made so far

private:
    std::vector<uint16_t> generations_; // per slot, index - 1
    std::vector<bool> inUse_;
    std::vector<uint32_t> free_;
    int live_ = 0;
};

} // namespace engine
