#pragma once
// Nine-way alignment of text in its rect and of a layout group's block of children, numbered row
// by row from the upper left: 0 upper-left ... 4 middle-centre ... 8 lower-right.

namespace engine {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 for left, 0.5 for centre, 1 for right.
constexpr float HorizontalFraction(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 for upper, 0.5 for middle, 1 for lower (measured downwards from the top edge).
constexpr float VerticalFractionFromTop(Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

} // namespace engine
