/*
 * Maps keys to names and back through one table indexed by the enum's value, so kNames must keep
 * the order of Key: a key added in the middle of one and not the other shifts the names after it.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// clang-format off
constexpr std::array<const char*, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete",
    "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// clang-format on

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The casts below matter: std::tolower is undefined for negative values other than EOF, which
    // a plain char can hold.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* KeyName(Key key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCount ? kNames[static_cast<std::size_t>(index)] : "";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (SameIgnoringCase(name, kNames[static_cast<std::size_t>(i)]))
            return static_cast<Key>(i);
    // Extra spellings are accepted on input only; KeyName still gives "Enter" and "Escape" for
    // these keys.
    if (SameIgnoringCase(name, "Return"))
        return Key::Enter;
    if (SameIgnoringCase(name, "Esc"))
        return Key::Escape;
    return std::nullopt;
}

} // namespace engine
