/*
 * Listens to the page's key and blur events and queues them as engine keys. The callbacks get the
 * object as their user pointer, translate the code with FromCode and write to the queue; the
 * frame's Sample call then takes in what was queued, and the key queries read from that same queue
 * object. The listeners are bound to the object's lifetime.
 */
#include "engine/web/BrowserKeyInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace engine {

namespace {

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    auto* input = static_cast<BrowserKeyInput*>(user);
    const auto key = BrowserKeyInput::FromCode(event->code);
    // Returning false lets the browser carry on with its default action; such an event does not
    // reach the queue.
    if (!key || event->ctrlKey || event->metaKey || event->altKey)
        return EM_FALSE; // the browser's own shortcuts stay the browser's
    // A repeated keydown matches neither branch, so it queues nothing, yet a held Space or Tab
    // still gets its default action stopped below.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat)
        input->Queue().Press(*key);
    else if (type == EMSCRIPTEN_EVENT_KEYUP)
        input->Queue().Release(*key);
    return *key == Key::Tab || *key == Key::Backspace || *key == Key::Space; // no focus move, no scroll
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    // Once the page has lost the focus, the keyup of a held key goes elsewhere, and the key would
    // stay down.
    static_cast<BrowserKeyInput*>(user)->Queue().ReleaseAll();
    return EM_FALSE;
}

} // namespace

// Codes name the physical key, not the character typed, so the result does not depend on the
// keyboard layout.
std::optional<Key> BrowserKeyInput::FromCode(std::string_view code) {
    // Relies on the letters, digits and function keys each being consecutive in Key: "KeyC" is A
    // plus 2.
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(Key::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(Key::Digit0, code[5] - '0');
    // The number pad shares the digit keys: "Numpad7" gives Digit7. "NumpadEnter" is longer and is
    // found in the table below.
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return offset(Key::Digit0, code[6] - '0');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            n = n * 10 + (c - '0');
        }
        // "F12" reads as 1, then 12, and gives F1 plus 11. "F13" is out of range, and the leading
        // zero test keeps "F05" from passing as F5.
        if (n >= 1 && n <= 12 && code[1] != '0')
            return offset(Key::F1, n - 1);
        return std::nullopt;
    }
    static const struct {
        const char* code;
        Key key;
    } named[] = {{"Space", Key::Space},   {"Enter", Key::Enter},    {"NumpadEnter", Key::Enter},
                 {"Escape", Key::Escape}, {"Tab", Key::Tab},        {"Backspace", Key::Backspace},
                 {"Delete", Key::Delete}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
                 {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}};
    for (const auto& n : named)
        if (code == n.code)
            return n.key;
    return std::nullopt;
}

BrowserKeyInput::BrowserKeyInput() {
    // The browser side keeps this raw pointer, so the object must stay at its address; the class
    // is not copyable.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

BrowserKeyInput::~BrowserKeyInput() {
    // A null callback removes the listener, so no event arrives with a pointer to a destroyed
    // object.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void BrowserKeyInput::Sample() {
    keys_.Sample();
}

} // namespace engine
