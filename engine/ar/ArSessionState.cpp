/*
 * Maps each state to a string literal spelled like its enumerator; the pointer stays valid for the
 * whole program and must not be freed.
 */
#include "engine/ar/ArSessionState.h"

namespace engine {

const char* ArSessionStateName(ArSessionState state) {
    switch (state) {
    case ArSessionState::None: return "None";
    case ArSessionState::Unsupported: return "Unsupported";
    case ArSessionState::CheckingAvailability: return "CheckingAvailability";
    case ArSessionState::NeedsInstall: return "NeedsInstall";
    case ArSessionState::Installing: return "Installing";
    case ArSessionState::Ready: return "Ready";
    case ArSessionState::SessionInitializing: return "SessionInitializing";
    case ArSessionState::SessionTracking: return "SessionTracking";
    }
    // Reached only by a value with no enumerator, such as a cast of 8.
    return "?";
}

} // namespace engine
