/*
 * Names pointer phases and finds a pointer by id with a linear search over the current frame's
 * pointers.
 */
#include "engine/input/PointerInput.h"

namespace engine {

const char* PointerPhaseName(PointerPhase phase) {
    switch (phase) {
    case PointerPhase::Began:
        return "Began";
    case PointerPhase::Moved:
        return "Moved";
    case PointerPhase::Stationary:
        return "Stationary";
    case PointerPhase::Ended:
        return "Ended";
    case PointerPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Unknown";
}

const Pointer* PointerInput::FindPointer(int id) const {
    for (int i = 0; i < GetPointerCount(); ++i)
        if (GetPointer(i).id == id)
            return &GetPointer(i);
    return nullptr;
}

} // namespace engine
