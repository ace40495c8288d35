/*
 * Maps keys to slot indices by chaining, with the links stored as indices inside the slot array. A
 * slot is on its bucket's chain while occupied and on the free list once vacated. Insert uses up
 * the free list before it extends the used range, and grows only when both are exhausted. Growing
 * relinks every chain, because a key's bucket depends on the bucket count.
 */
#include "src/shared_state/KeySlotTable.h"

namespace {
// Prime bucket counts spread keys that share low bits (derived keys are hashes, explicit ones are
// often small consecutive numbers).
int SmallestPrimeAtLeast(int n) {
    if (n <= 2)
        return 2;
    // Setting the low bit makes the start odd, so even numbers are never tried: 10 starts at 11,
    // which is prime, and doubling 11 to 22 gives 23.
    for (int candidate = n | 1;; candidate += 2) {
        bool prime = true;
        for (int d = 3; d * d <= candidate; d += 2)
            if (candidate % d == 0) {
                prime = false;
                break;
            }
        if (prime)
            return candidate;
    }
}
} // namespace

KeySlotTable::KeySlotTable(int capacity) {
    const auto size = static_cast<std::size_t>(SmallestPrimeAtLeast(capacity < 1 ? 1 : capacity));
    buckets_.assign(size, -1);
    slots_.resize(size);
}

std::size_t KeySlotTable::BucketOf(int32_t key) const {
    // Clearing the sign bit gives negative keys a valid bucket too: -1 becomes 2147483647, which
    // falls in bucket 1 of 11.
    return static_cast<std::size_t>(static_cast<uint32_t>(key) & 0x7FFFFFFFu) % buckets_.size();
}

int KeySlotTable::Find(int32_t key) const {
    for (int32_t i = buckets_[BucketOf(key)]; i >= 0; i = slots_[static_cast<std::size_t>(i)].next)
        if (slots_[static_cast<std::size_t>(i)].key == key)
            return i;
    return -1;
}

int KeySlotTable::Insert(int32_t key) {
    if (Find(key) >= 0)
        return -1;
    int slot;
    if (freeCount_ > 0) {
        slot = freeList_;
        // The next free slot must be read before the link is overwritten below with the bucket's
        // chain.
        freeList_ = slots_[static_cast<std::size_t>(slot)].next;
        --freeCount_;
    } else {
        if (used_ == Capacity())
            Grow();
        slot = used_++;
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Computed only after a possible Grow, since a bucket found earlier would belong to the old
    // bucket count.
    const std::size_t bucket = BucketOf(key);
    s.key = key;
    s.occupied = true;
    s.next = buckets_[bucket];
    buckets_[bucket] = slot;
    ++version_;
    return slot;
}

int KeySlotTable::Remove(int32_t key) {
    const std::size_t bucket = BucketOf(key);
    int32_t previous = -1;
    for (int32_t i = buckets_[bucket]; i >= 0; previous = i, i = slots_[static_cast<std::size_t>(i)].next) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.key != key)
            continue;
        // No previous slot means the key heads its chain, so the bucket itself must point past it.
        if (previous < 0)
            buckets_[bucket] = s.next;
        else
            slots_[static_cast<std::size_t>(previous)].next = s.next;
        s.occupied = false;
        s.key = 0;
        // Reuses the chain link for the free list, so the slot has to be unlinked from its bucket
        // first.
        s.next = freeList_;
        freeList_ = i;
        ++freeCount_;
        ++version_;
        return i;
    }
    return -1;
}

void KeySlotTable::Grow() {
    // Only called when no slot is vacated, so every used slot is occupied and keeps its index.
    const auto size = static_cast<std::size_t>(SmallestPrimeAtLeast(2 * Capacity()));
    slots_.resize(size);
    buckets_.assign(size, -1);
    for (int i = 0; i < used_; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        const std::size_t bucket = BucketOf(s.key);
        s.next = buckets_[bucket];
        buckets_[bucket] = i;
    }
}
