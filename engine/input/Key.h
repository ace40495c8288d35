#pragma once
// The keys of a keyboard that the game and its tools read, with their names ("A", "7", "Space",
// "Enter", "F1", "Left"). Names are matched without regard to case.
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count // not a key: the number of keys
};
// clang-format on

constexpr int kKeyCount = static_cast<int>(Key::Count);

const char* KeyName(Key key);                          // "C", "Digit7" is "7", "Space"...; "" for Count
std::optional<Key> KeyFromName(std::string_view name); // nothing for a name no key has

} // namespace engine
