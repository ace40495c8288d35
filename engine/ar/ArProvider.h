#pragma once
// What an AR session needs of a device's AR toolkit. A provider answers availability checks and
// reports the state changes the device makes on its own; the session keeps the state.
//
// Providers: "unsupported" (UnsupportedArProvider, the desktop default) and "simulated"
// (SimulatedArProvider, for development and tests). A device back-end derives from this too.
#include "engine/ar/ArSessionState.h"

#include <memory>
#include <string_view>

namespace engine {

class ArSession;

class ArProvider {
public:
    virtual ~ArProvider() = default;

    virtual std::string_view Name() const = 0;
    // Starts an availability check; the provider ends it with FinishCheck, at once or later.
    virtual void BeginCheck() = 0;

    // The provider named by a setting ("unsupported" or "simulated"); an unknown name gives
    // the unsupported one, with a warning.
    static std::unique_ptr<ArProvider> Create(std::string_view name);

protected:
    void FinishCheck(ArSessionState result); // ends the running check in that state
    void ReportState(ArSessionState state);  // the device changed the state by itself
    bool IsAttached() const { return session_ != nullptr; }

private:
    friend class ArSession;
    ArSession* session_ = nullptr;
};

} // namespace engine
