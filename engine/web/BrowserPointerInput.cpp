/*
 * Turns the browser's touch and mouse callbacks into presses, moves, releases and cancels under
 * small pointer ids. The two callbacks translate the event type and call OnPointer, which converts
 * the position, finds the id through Slot and queues the change in events_ until Sample. An id is
 * claimed on a press and freed on release or cancel, so it stays with one finger for the whole
 * press. The object's address is the callbacks' user data, so it must stay in place while they are
 * registered.
 */
#include "engine/web/BrowserPointerInput.h"

#include <emscripten/html5.h>

namespace engine {

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* input = static_cast<BrowserPointerInput*>(user);
    using Change = BrowserPointerInput::Change;
    const Change change = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Change::Down
                          : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Change::Move
                          : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Change::Up
                                                               : Change::Cancel;
    // The event also lists fingers that did not cause it; only the changed ones are passed on, or
    // a second finger's touchstart would press the first one again.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged)
            input->OnPointer(static_cast<int>(t.identifier), change, static_cast<double>(t.targetX),
                             static_cast<double>(t.targetY));
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    // A move passes whatever its button field says, since that field tells of a button only for
    // presses and releases. Moves without a press are dropped later, when Slot finds no id for -1.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    auto* input = static_cast<BrowserPointerInput*>(user);
    using Change = BrowserPointerInput::Change;
    const Change change = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Change::Down
                          : type == EMSCRIPTEN_EVENT_MOUSEUP ? Change::Up
                                                             : Change::Move;
    input->OnPointer(-1, change, static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    return EM_FALSE;
}

} // namespace

BrowserPointerInput::BrowserPointerInput(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    // Up and moves anywhere on the page: a press that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
}

BrowserPointerInput::~BrowserPointerInput() {
    // Setting a null callback removes the listener; without this the browser would go on calling
    // with a pointer to a destroyed object.
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
}

// Scales by drawing buffer over CSS size, then flips y, as CSS counts down from the top. With a
// 400x300 CSS box and an 800x600 buffer, (100, 50) becomes (200, 600 - 100) = (200, 500). A box
// without size gets scale 1 instead of a division by zero.
glm::vec2 BrowserPointerInput::ToPixels(double cssX, double cssY) const {
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height);
    // The override counts only when both sides are positive; the height also feeds the flip below,
    // so both must come from the same surface.
    if (surface_.x > 0 && surface_.y > 0) {
        width = surface_.x;
        height = surface_.y;
    }
    const double sx = cssWidth > 0 ? width / cssWidth : 1.0;
    const double sy = cssHeight > 0 ? height / cssHeight : 1.0;
    return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

int BrowserPointerInput::Slot(int identifier, bool claim) {
    // Freed entries keep their old identifier, so used_ has to be tested along with it.
    for (int id = 0; id <= kMaxFingers; ++id)
        if (used_[static_cast<std::size_t>(id)] && identifiers_[static_cast<std::size_t>(id)] == identifier)
            return id;
    if (!claim)
        return -1;
    for (int id = 0; id <= kMaxFingers; ++id) {
        if (!used_[static_cast<std::size_t>(id)]) {
            used_[static_cast<std::size_t>(id)] = true;
            identifiers_[static_cast<std::size_t>(id)] = identifier;
            return id;
        }
    }
    return -1; // more fingers than we follow: the extra ones are ignored
}

void BrowserPointerInput::OnPointer(int identifier, Change change, double cssX, double cssY) {
    const glm::vec2 at = ToPixels(cssX, cssY);
    // Only a press may claim an id. A move, release or cancel whose press was never followed gets
    // -1 and is dropped.
    const int id = Slot(identifier, change == Change::Down);
    if (id < 0)
        return;
    switch (change) {
    case Change::Down:
        events_.Press(id, at);
        break;
    case Change::Move:
        events_.Move(id, at);
        break;
    case Change::Up:
        events_.Release(id, at);
        used_[static_cast<std::size_t>(id)] = false;
        break;
    case Change::Cancel:
        events_.Cancel(id);
        used_[static_cast<std::size_t>(id)] = false;
        break;
    }
}

void BrowserPointerInput::Sample() {
    events_.Sample();
}

} // namespace engine
