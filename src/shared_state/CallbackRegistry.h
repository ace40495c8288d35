#pragma once
// The change callbacks of a variable: a hash map from int key to callback, walked in slot order.
//
//   CallbackRegistry<bool> actions(10);
//   actions.Add(cb.Key(), cb);                  // false when the key is already there
//   {
//       auto walk = actions.BeginWalk();        // callbacks stay where they are until it ends
//       for (int slot = 0; slot < actions.SlotCount(); ++slot)
//           if (const auto* cb = actions.CallbackIn(slot))
//               (*cb)(value);
//   }
//
// The keys and the slot order are KeySlotTable's; this class keeps the callbacks beside them,
// each in storage of its own, so that growing the registry never moves one. A callback removed
// while a walk is going on is kept alive until the outermost walk ends: a callback may remove
// itself (or fill its own slot again) while it runs.
#include "src/shared_state/KeySlotTable.h"

#include "engine/core/Callback.h"

#include <cstdint>
#include <memory>
#include <vector>

template <class T> class CallbackRegistry {
public:
    explicit CallbackRegistry(int capacity)
        : table_(capacity), callbacks_(static_cast<std::size_t>(table_.Capacity())) {}

    // Adds the callback under the key; false, changing nothing, when the key is already present.
    bool Add(int32_t key, const engine::Callback<T>& callback) {
        const int slot = table_.Insert(key);
        if (slot < 0)
            return false;
        if (callbacks_.size() < static_cast<std::size_t>(table_.Capacity()))
            callbacks_.resize(static_cast<std::size_t>(table_.Capacity()));
        if (callback)
            callbacks_[static_cast<std::size_t>(slot)] = std::make_unique<engine::Callback<T>>(callback);
        return true;
    }
    // Removes the entry under the key; false when there is none.
    bool Remove(int32_t key) {
        const int slot = table_.Remove(key);
        if (slot < 0)
            return false;
        auto& stored = callbacks_[static_cast<std::size_t>(slot)];
        if (walks_ > 0 && stored)
            retired_.push_back(std::move(stored));
        stored.reset();
        return true;
    }
    bool Contains(int32_t key) const { return table_.Find(key) >= 0; }
    int Count() const { return table_.Count(); }
    int Capacity() const { return table_.Capacity(); }
    uint32_t Version() const { return table_.Version(); } // changes with every addition and removal

    // Walking: slots 0 .. SlotCount()-1. A vacated slot, or one holding an empty callback, gives nullptr.
    class Walk {
    public:
        explicit Walk(CallbackRegistry& r) : registry_(&r) { ++r.walks_; }
        ~Walk() {
            if (--registry_->walks_ == 0)
                registry_->retired_.clear();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        CallbackRegistry* registry_;
    };
    [[nodiscard]] Walk BeginWalk() { return Walk(*this); }
    int SlotCount() const { return table_.SlotCount(); }
    const engine::Callback<T>* CallbackIn(int slot) const {
        return callbacks_[static_cast<std::size_t>(slot)].get();
    }
    bool IsOccupied(int slot) const { return table_.IsOccupied(slot); }
    int32_t KeyAt(int slot) const { return table_.KeyAt(slot); }

private:
    KeySlotTable table_;
    std::vector<std::unique_ptr<engine::Callback<T>>> callbacks_; // by slot; empty for a vacated slot
    std::vector<std::unique_ptr<engine::Callback<T>>> retired_;   // removed during a walk
    int walks_ = 0;                                               // walks going on (nested raises)
};
