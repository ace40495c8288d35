#pragma once
// The application's one AR session (a world service): its state and the availability check,
// answered by a provider chosen by a setting.
//
//   auto& ar = world.GetService<engine::ArSession>();
//   ar.UseProvider(options.arProvider);                 // "unsupported" (default) or "simulated"
//   if (ar.GetState() == engine::ArSessionState::None)
//       co_await ar.CheckAvailabilityAsync();
//   bool available = ar.GetState() == engine::ArSessionState::Ready;
//
// A check runs only from None (or CheckingAvailability); in any other state it finishes at once
// and changes nothing. While it runs the state is CheckingAvailability, and asking again joins
// the running check. It leaves the state the provider found.
//
// Tracking runs while AR components are enabled (ArCameraPose, ArPlaneManager): each frame, at
// the start of the frame's first-frame hooks (after input, before any update), the provider
// updates, the cameras take the device's pose and the plane managers take the planes. Plane
// detection is on while at least one plane manager is enabled; the provider's tracking is on while
// any AR component is (a WebXR provider opens its session then). Main loop only.
#include "engine/ar/ArProvider.h"
#include "engine/ar/ArSessionState.h"
#include "engine/async/Task.h"
#include "engine/core/WorldService.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ArCameraPose;
class ArPlaneManager;
class SimulatedArProvider;

class ArSession final : public WorldService {
public:
    explicit ArSession(World& world);
    ~ArSession() override;

    ArSessionState GetState() const { return state_; }
    // How many device sessions have ended, or were refused, so far: each time the state left
    // SessionInitializing or SessionTracking (also between two frames, as when a browser refuses
    // at once).
    uint64_t GetSessionsEnded() const { return sessionsEnded_; }
    // Finishes when the check has; its result is the state it left.
    Task<ArSessionState> CheckAvailabilityAsync();
    bool IsChecking() const { return checking_; }

    // Providers may not change while a check runs (InvalidOperationError).
    void UseProvider(std::string_view name); // by setting; unknown names warn
    void UseProvider(std::unique_ptr<ArProvider> provider);
    SimulatedArProvider& UseSimulated(); // installs a simulated provider and gives it
    ArProvider& GetProvider() const { return *provider_; }
    SimulatedArProvider* GetSimulated() const; // the provider when it is the simulated one

    void RunPhase(FramePhase phase) override; // Start: the tracking step above
    void Track();                             // that step now

    // By the components, when they are enabled and disabled
    void Register(ArCameraPose* camera);
    void Unregister(ArCameraPose* camera);
    void Register(ArPlaneManager* planes);
    void Unregister(ArPlaneManager* planes);

private:
    friend class ArProvider;
    void CheckFinished(ArSessionState result);
    void SetState(ArSessionState state);
    void UpdateTracking(); // tells the provider when the first component comes or the last goes

    std::unique_ptr<ArProvider> provider_;
    ArSessionState state_ = ArSessionState::None;
    bool checking_ = false;
    bool tracking_ = false;
    uint64_t sessionsEnded_ = 0;
    std::vector<ArCameraPose*> cameras_;
    std::vector<ArPlaneManager*> planeManagers_;
    TaskCompletionSource<ArSessionState> check_;
};

} // namespace engine
