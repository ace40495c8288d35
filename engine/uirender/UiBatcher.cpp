/*
 * Gives each graphic a depth as it is added, then sorts positions by depth and key and joins equal
 * keys where two depths meet. Add compares only with what is already there, so the calls must come
 * back to front.
 */
#include "engine/uirender/UiBatcher.h"

#include <algorithm>

namespace engine {

void UiBatcher::Clear() {
    elements_.clear();
    order_.clear();
}

bool UiBatcher::Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void UiBatcher::Add(uint32_t key, const Rect& bounds) {
    int depth = 0;
    // A button (key 1) gets depth 0 and the letter on it (key 2) depth 1. A second button that
    // touches neither gets 0 again and can join the first.
    for (const Element& below : elements_)
        if (Overlap(below.bounds, bounds))
            depth = std::max(depth, below.depth + (below.key == key ? 0 : 1));
    elements_.push_back({key, bounds, depth});
}

const std::vector<int>& UiBatcher::Sort() {
    order_.resize(elements_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    const auto key = [this](int i) { return elements_[static_cast<std::size_t>(i)].key; };
    const auto depth = [this](int i) { return elements_[static_cast<std::size_t>(i)].depth; };
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        if (depth(a) != depth(b))
            return depth(a) < depth(b);
        if (key(a) != key(b))
            return key(a) < key(b);
        // std::sort is not stable, so the position settles ties and keeps the given order.
        return a < b;
    });
    // Within a depth the keys may come in any order: the one the previous depth ended with goes
    // first, so that the two batches become one.
    auto group = order_.begin();
    while (group != order_.end()) {
        const int d = depth(*group);
        const auto groupEnd = std::find_if(group, order_.end(), [&](int i) { return depth(i) != d; });
        if (group != order_.begin()) {
            const uint32_t last = key(*(group - 1));
            const auto run = std::find_if(group, groupEnd, [&](int i) { return key(i) == last; });
            // Nothing to move when the key is missing from this depth or already leads it.
            if (run != groupEnd && run != group) {
                const auto runEnd = std::find_if(run, groupEnd, [&](int i) { return key(i) != last; });
                // After a depth ending on key 2, the keys 1 2 3 become 2 1 3.
                std::rotate(group, run, runEnd);
            }
        }
        group = groupEnd;
    }
    return order_;
}

} // namespace engine
