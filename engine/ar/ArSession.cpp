#include "engine/ar/ArSession.h"

#include "engine/ar/SimulatedArProvider.h"
#include "engine/ar/UnsupportedArProvider.h"
#include "engine/core/Errors.h"

namespace engine {

ArSession::ArSession(World& world) : WorldService(world) { UseProvider(std::make_unique<UnsupportedArProvider>()); }

ArSession::~ArSession() {
    if (checking_)
        check_.GetTask().State()->Abandon(); // nobody will finish it now: free whoever waits
    if (provider_)
        provider_->session_ = nullptr;
}

Task<ArSessionState> ArSession::CheckAvailabilityAsync() {
    if (checking_)
        return check_.GetTask();
    if (state_ != ArSessionState::None && state_ != ArSessionState::CheckingAvailability) {
        TaskCompletionSource<ArSessionState> done;
        done.SetResult(state_);
        return done.GetTask();
    }
    check_ = TaskCompletionSource<ArSessionState>();
    checking_ = true;
    state_ = ArSessionState::CheckingAvailability;
    Task<ArSessionState> task = check_.GetTask();
    provider_->BeginCheck(); // may finish the check at once
    return task;
}

void ArSession::CheckFinished(ArSessionState result) {
    if (!checking_)
        return;
    checking_ = false;
    state_ = result;
    check_.SetResult(result);
}

void ArSession::UseProvider(std::string_view name) { UseProvider(ArProvider::Create(name)); }

void ArSession::UseProvider(std::unique_ptr<ArProvider> provider) {
    if (checking_)
        throw InvalidOperationError("the AR provider cannot change while an availability check runs");
    if (!provider)
        throw ArgumentMissingError("provider");
    if (provider_)
        provider_->session_ = nullptr;
    provider_ = std::move(provider);
    provider_->session_ = this;
}

SimulatedArProvider& ArSession::UseSimulated() {
    auto simulated = std::make_unique<SimulatedArProvider>();
    SimulatedArProvider& ref = *simulated;
    UseProvider(std::move(simulated));
    return ref;
}

} // namespace engine
