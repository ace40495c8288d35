#pragma once
#include "engine/reflection/TypeBuilder.h"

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

    static void Reflect(TypeBuilder<Padding>& t) {
        t.Field("left", &Padding::left);
        t.Field("right", &Padding::right);
        t.Field("top", &Padding::top);
        t.Field("bottom", &Padding::bottom);
    }
};

template <>
struct StoredRecord<Padding> : std::true_type {}; // stored inline, as a nested object

} // namespace engine
