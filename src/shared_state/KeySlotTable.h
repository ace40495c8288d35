#pragma once
// The key side of a callback registry: a hash table from int keys to slot indices, laid out so
// that walking the slots in index order is cheap and stable.
//
//   KeySlotTable table(10);
//   int slot = table.Insert(42);     // -1 when 42 is already present
//   table.Remove(42);                // the slot is vacated; the next Insert takes it again
//
// Slot order: a new key takes the most recently vacated slot if there is one, otherwise the slot
// after the last one ever used. Growing keeps every slot's index. Every successful insertion or
// removal bumps Version(), so a walk can tell that the table changed under it.
// Lookup, insertion and removal are constant time on average; nothing allocates until the table
// grows past its capacity.
#include <cstdint>
#include <vector>

class KeySlotTable {
public:
    explicit KeySlotTable(int capacity);

    int Insert(int32_t key);     // the new key's slot, or -1 when the key is already present
    int Remove(int32_t key);     // the slot the key vacated, or -1 when it was absent
    int Find(int32_t key) const; // the key's slot, or -1

    int Count() const { return used_ - freeCount_; } // keys present
    int SlotCount() const { return used_; }          // slots ever used: the walk's bound
    int Capacity() const { return static_cast<int>(slots_.size()); }
    bool IsOccupied(int slot) const { return slots_[static_cast<std::size_t>(slot)].occupied; }
    int32_t KeyAt(int slot) const { return slots_[static_cast<std::size_t>(slot)].key; }
    uint32_t Version() const { return version_; }

private:
    struct Slot {
        int32_t key = 0;
        int32_t next = -1; // the next slot of the same bucket, or of the free list
        bool occupied = false;
    };

    std::size_t BucketOf(int32_t key) const;
    void Grow();

    std::vector<int32_t> buckets_; // first slot of each bucket's chain, -1 when empty
    std::vector<Slot> slots_;
    int used_ = 0;
    int freeList_ = -1; // the most recently vacated slot
    int freeCount_ = 0;
    uint32_t version_ = 0;
};
