#pragma once
// Puts the graphics of one canvas into an order that draws the same picture with fewer texture
// changes. Graphics are given back to front, each with its batch key (its texture) and its screen
// bounds; each gets a depth, one more than the deepest earlier graphic it overlaps that has
// another key (or equal to it when the key is the same), and the order is by depth, then key
// (the key the previous depth ended with first, so that neighbouring depths meet on one key),
// then the given order. Whatever overlaps keeps its order; what does not may be grouped, so a
// panel of buttons with letters on them draws as all the buttons, then all the letters.
//
//   batcher.Clear();
//   for (...) batcher.Add(texture.value, bounds);
//   for (int i : batcher.Sort()) ...;               // indices into the Add calls
//   batcher.GetDepth(i);                            // after Sort
//
// The overlaps are looked up in a grid laid over the graphics' bounds (a few graphics to a cell),
// so a canvas of ten times as many graphics costs about ten times as much, not a hundred; a few
// are compared pairwise. No allocation once its buffers have grown.
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class UiBatcher {
public:
    void Clear();
    void Add(uint32_t key, const Rect& bounds);
    int GetCount() const { return static_cast<int>(elements_.size()); }
    const std::vector<int>& Sort(); // indices of the added graphics in drawing order
    int GetDepth(int index) const { return elements_[static_cast<std::size_t>(index)].depth; }

    // Whether two rects share some area (touching edges do not).
    static bool Overlap(const Rect& a, const Rect& b);

private:
    struct Element {
        uint32_t key;
        Rect bounds;
        int depth;
    };
    struct CellRange {
        int x0, y0, x1, y1; // inclusive
    };
    void DepthsPairwise();
    void DepthsOnGrid();
    void DepthAgainst(std::size_t index, std::size_t other); // raises elements_[index].depth
    CellRange CellsOf(const Rect& bounds) const;

    std::vector<Element> elements_;
    std::vector<int> order_;
    // The grid: per cell, the graphics whose bounds reach into it, in the order given.
    std::vector<std::vector<int>> cells_;
    std::vector<int> unplaced_; // bounds that are not finite: compared with every graphic
    std::vector<int> lastSeen_; // per graphic, the graphic whose overlaps last looked at it
    glm::vec2 gridOrigin_{0.0f};
    glm::vec2 cellSize_{1.0f};
    int gridSide_ = 0;
};

} // namespace engine
