/*
 * Pins down which browser key codes FromCode turns into an engine key and which it answers with an
 * empty optional, with one table for each side.
 */
#include "engine/web/BrowserKeyInput.h"

#include <gtest/gtest.h>

using engine::BrowserKeyInput;
using engine::Key;

TEST(BrowserKeyInput, KnowsTheKeysTheGameReadsByTheirCode) {
    const struct {
        const char* code;
        Key key;
    } cases[] = {{"KeyA", Key::A},         {"KeyZ", Key::Z},
                 {"Digit0", Key::Digit0},  {"Digit9", Key::Digit9},
                 {"Numpad7", Key::Digit7}, {"F1", Key::F1},
                 {"F9", Key::F9},          {"F12", Key::F12},
                 {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter},
                 {"Escape", Key::Escape},  {"Backspace", Key::Backspace},
                 {"Space", Key::Space},    {"ArrowUp", Key::Up},
                 {"ArrowLeft", Key::Left}, {"Delete", Key::Delete}};
    for (const auto& c : cases) {
        const auto key = BrowserKeyInput::FromCode(c.code);
        // ASSERT stops the test here, because the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(key.has_value()) << c.code;
        EXPECT_EQ(*key, c.key) << c.code;
    }
}

TEST(BrowserKeyInput, LeavesOtherKeysToTheBrowser) {
    // Near misses of the accepted forms: "Keya" and "enter" differ in case, "F0" and "F13" lie
    // just outside the range, and "F01" and "F1x" carry an extra character.
    for (const char* code : {"", "Key", "Keya", "KeyAB", "Digit", "Digit10", "F0", "F13", "F01", "F1x",
                             "ShiftLeft", "NumpadAdd", "enter", "Numpad"})
        EXPECT_FALSE(BrowserKeyInput::FromCode(code).has_value()) << code;
}
