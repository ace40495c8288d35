#pragma once
// A pretend AR device for development and tests. By default a check ends at once in Ready; a
// test can choose the state checks end in, hold checks open until it lets them finish, and set
// the session state as a device would.
//
//   auto& sim = session.UseSimulated();
//   sim.SetCheckResult(engine::ArSessionState::NeedsInstall);
//   sim.SetHoldChecks(true);
//   auto check = session.CheckAvailabilityAsync();   // state CheckingAvailability, still running
//   sim.FinishHeldCheck();                           // state NeedsInstall, the task finishes
#include "engine/ar/ArProvider.h"

namespace engine {

class SimulatedArProvider final : public ArProvider {
public:
    std::string_view Name() const override { return "simulated"; }
    void BeginCheck() override;

    void SetCheckResult(ArSessionState state) { result_ = state; } // where checks end; Ready by default
    ArSessionState CheckResult() const { return result_; }
    void SetHoldChecks(bool hold) { hold_ = hold; } // checks wait for FinishHeldCheck
    bool IsHoldingCheck() const { return holding_; }
    bool FinishHeldCheck();                          // false when no check is held
    void SetState(ArSessionState state);             // as if the device changed it
    int ChecksStarted() const { return checks_; }

private:
    ArSessionState result_ = ArSessionState::Ready;
    bool hold_ = false;
    bool holding_ = false;
    int checks_ = 0;
};

} // namespace engine
