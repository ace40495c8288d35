#pragma once
#include <cstdint>

namespace engine {

// Where the AR session of the application stands, in the toolkit's order (0 to 7).
enum class ArSessionState : int32_t {
    None = 0,                 // availability not known yet
    Unsupported = 1,          // the device cannot run AR
    CheckingAvailability = 2, // an availability check is running
    NeedsInstall = 3,         // AR software must be installed first
    Installing = 4,           // it is being installed
    Ready = 5,                // AR can run; no session yet
    SessionInitializing = 6,  // a session is starting
    SessionTracking = 7,      // a session runs and tracks the device
};

const char* ArSessionStateName(ArSessionState state); // "None", "Unsupported", ...

} // namespace engine
