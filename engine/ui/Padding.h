#pragma once

namespace engine {

// Space kept free inside a layout container's edges, in canvas units.
struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const Padding&, const Padding&) = default;
};

} // namespace engine
