/*
 * Finds a draw order that brings graphics with equal keys together without changing which of two
 * overlapping graphics is on top. Graphics are given bottom first through Add; Sort then gives
 * each a depth, one more than that of an overlapped graphic with another key, and orders by depth,
 * key and turn of adding. Small sets compare every pair, larger ones use a grid to skip pairs with
 * no cell in common. Graphics stay until Clear, and the order returned is a member buffer that the
 * next Sort overwrites.
 */
#include "engine/uirender/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {
// Up to this many graphics, comparing every pair costs less than building the grid.
constexpr std::size_t kPairwiseUpTo = 32;
constexpr int kMostCellsASide = 64;

bool IsFinite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           std::isfinite(r.x + r.width) && std::isfinite(r.y + r.height);
}
// The rect's extent on each axis, whichever way its size points.
glm::vec2 Low(const Rect& r) {
    return {std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height)};
}
glm::vec2 High(const Rect& r) {
    return {std::max(r.x, r.x + r.width), std::max(r.y, r.y + r.height)};
}
} // namespace

void UiBatcher::Clear() {
    elements_.clear();
    order_.clear();
}

bool UiBatcher::Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void UiBatcher::Add(uint32_t key, const Rect& bounds) {
    elements_.push_back({key, bounds, 0});
}

// The other graphic must come earlier and have its final depth. For example, a panel of key 1 has
// depth 0, a label of key 2 on it gets 1, a second label of key 2 over both stays at 1, and a
// graphic of key 1 over a label gets 2.
void UiBatcher::DepthAgainst(std::size_t index, std::size_t other) {
    Element& e = elements_[index];
    const Element& below = elements_[other];
    if (Overlap(below.bounds, e.bounds))
        e.depth = std::max(e.depth, below.depth + (below.key == e.key ? 0 : 1));
}

void UiBatcher::DepthsPairwise() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        elements_[i].depth = 0;
        for (std::size_t j = 0; j < i; ++j)
            DepthAgainst(i, j);
    }
}

UiBatcher::CellRange UiBatcher::CellsOf(const Rect& bounds) const {
    const auto cell = [this](float v, int axis) {
        const float c = std::floor((v - gridOrigin_[axis]) / cellSize_[axis]);
        // A value on the far edge falls one cell past the last: with 10 cells of size 100 from 0,
        // 1000 gives 10 and is held to 9.
        return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(gridSide_ - 1)));
    };
    const glm::vec2 lo = Low(bounds), hi = High(bounds);
    return {cell(lo.x, 0), cell(lo.y, 1), cell(hi.x, 0), cell(hi.y, 1)};
}

void UiBatcher::DepthsOnGrid() {
    // Two graphics that overlap share a point, and so a cell: only graphics in the same cells are
    // compared, each pair once (lastSeen_), in the order given, as the pairwise loop does.
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool any = false;
    unplaced_.clear();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Rect& r = elements_[i].bounds;
        if (!IsFinite(r)) {
            unplaced_.push_back(static_cast<int>(i));
            continue;
        }
        lo = any ? glm::min(lo, Low(r)) : Low(r);
        hi = any ? glm::max(hi, High(r)) : High(r);
        any = true;
    }
    // About one cell per graphic: 100 graphics give 10 cells a side, and 4096 or more give the
    // limit of 64.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(elements_.size()))), 1,
                                kMostCellsASide);
    gridSide_ = side;
    gridOrigin_ = lo;
    // The lower bound on the size avoids a division by zero in CellsOf when the rects have no
    // extent on an axis.
    cellSize_ = glm::max((hi - lo) / static_cast<float>(side), glm::vec2(1e-6f));
    cells_.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (auto& cell : cells_)
        cell.clear();
    lastSeen_.assign(elements_.size(), -1);

    std::size_t nextUnplaced = 0; // unplaced_[0, nextUnplaced) come before the graphic at hand
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        elements_[i].depth = 0;
        const bool placed = nextUnplaced >= unplaced_.size() || unplaced_[nextUnplaced] != static_cast<int>(i);
        // Rects that are not finite are entered in no cell, so each later graphic is compared with
        // them directly.
        for (std::size_t u = 0; u < nextUnplaced; ++u)
            DepthAgainst(i, static_cast<std::size_t>(unplaced_[u]));
        if (!placed) {
            for (std::size_t j = 0; j < i; ++j) // not finite: every graphic before it
                DepthAgainst(i, j);
            ++nextUnplaced;
            continue;
        }
        const CellRange range = CellsOf(elements_[i].bounds);
        for (int y = range.y0; y <= range.y1; ++y)
            for (int x = range.x0; x <= range.x1; ++x) {
                std::vector<int>& cell = cells_[static_cast<std::size_t>(y * side + x)];
                for (int j : cell) {
                    if (lastSeen_[static_cast<std::size_t>(j)] == static_cast<int>(i))
                        continue;
                    lastSeen_[static_cast<std::size_t>(j)] = static_cast<int>(i);
                    DepthAgainst(i, static_cast<std::size_t>(j));
                }
                // Entered only after the comparisons, so a cell holds just earlier graphics, whose
                // depths are final.
                cell.push_back(static_cast<int>(i));
            }
    }
}

const std::vector<int>& UiBatcher::Sort() {
    if (elements_.size() <= kPairwiseUpTo)
        DepthsPairwise();
    else
        DepthsOnGrid();
    order_.resize(elements_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    const auto key = [this](int i) { return elements_[static_cast<std::size_t>(i)].key; };
    const auto depth = [this](int i) { return elements_[static_cast<std::size_t>(i)].depth; };
    // Overlapping graphics of equal depth have the same key, so the index decides between them and
    // keeps their stacking.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        if (depth(a) != depth(b))
            return depth(a) < depth(b);
        if (key(a) != key(b))
            return key(a) < key(b);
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
            if (run != groupEnd && run != group) {
                const auto runEnd = std::find_if(run, groupEnd, [&](int i) { return key(i) != last; });
                // If the previous depth ended with key 7 and this one holds 3, 7, 9, the order
                // becomes 7, 3, 9. The run moves as a whole, so graphics of one key keep their
                // order.
                std::rotate(group, run, runEnd);
            }
        }
        group = groupEnd;
    }
    return order_;
}

} // namespace engine
