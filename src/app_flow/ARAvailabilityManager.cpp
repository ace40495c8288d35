/*
 * At start, runs a routine that waits for the AR availability check, if it is still open, and
 * publishes the outcome as one boolean value.
 */
#include "src/app_flow/ARAvailabilityManager.h"

#include "engine/ar/ArSession.h"
#include "engine/core/World.h"

void ARAvailabilityManager::OnStart() { engine::StartRoutine(*this, Check()); }

engine::Routine ARAvailabilityManager::Check() {
    auto& session = GetWorld().GetService<engine::ArSession>();
    const engine::ArSessionState state = session.GetState();
    if (state == engine::ArSessionState::None || state == engine::ArSessionState::CheckingAvailability) {
        engine::Task<engine::ArSessionState> check = session.CheckAvailabilityAsync();
        engine::WaitUntil finished([check] { return check.IsDone(); });
        co_await finished;
        if (check.IsFaulted())
            check.State()->MarkObserved(); // a failed check leaves a state that is not Ready
    }
    // The state is read afresh, since the wait may have changed it: Ready gives true, Unsupported
    // false.
    if (isARAvailable)
        isARAvailable->SetValue(session.GetState() == engine::ArSessionState::Ready);
}
