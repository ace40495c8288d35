/*
 * Drives one provider along two paths: the availability check, whose single completion source is
 * shared by everyone who asks while it runs, and the frame step, which hands the provider's pose,
 * projection and planes to the registered components. The two component lists decide whether
 * tracking and plane detection are on. The provider points back to the session, so that pointer is
 * set and cleared here as providers come and go.
 */
#include "engine/ar/ArSession.h"

#include "engine/ar/ArCameraPose.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/SimulatedArProvider.h"
#include "engine/ar/UnsupportedArProvider.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

ArSession::ArSession(World& world) : WorldService(world) {
    // Installed before anything can call in, so the other methods use provider_ without a null
    // check.
    UseProvider(std::make_unique<UnsupportedArProvider>());
    world.Subscribe(FramePhase::Start, this);
}

ArSession::~ArSession() {
    if (checking_)
        check_.GetTask().State()->Abandon(); // nobody will finish it now: free whoever waits
    // The members, the provider among them, are destroyed after this body, so its back pointer is
    // cleared first.
    if (provider_)
        provider_->session_ = nullptr;
    GetWorld().Unsubscribe(this);
}

SimulatedArProvider* ArSession::GetSimulated() const {
    return dynamic_cast<SimulatedArProvider*>(provider_.get());
}

void ArSession::SetState(ArSessionState state) {
    const auto inSession = [](ArSessionState s) {
        return s == ArSessionState::SessionInitializing || s == ArSessionState::SessionTracking;
    };
    // Moving from SessionInitializing to SessionTracking is still the same session: Ready,
    // SessionInitializing, SessionTracking, Ready adds one, not two.
    if (inSession(state_) && !inSession(state))
        ++sessionsEnded_;
    state_ = state;
}

void ArSession::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Start)
        Track();
}

void ArSession::Track() {
    if (cameras_.empty() && planeManagers_.empty())
        return;
    provider_->Update(GetWorld().GetTime().deltaTime);
    ArPose pose;
    // Loops over a copy, because a component that registers or unregisters during the loop changes
    // cameras_ and would invalidate its iterators.
    if (provider_->GetCameraPose(pose))
        for (ArCameraPose* camera : std::vector<ArCameraPose*>(cameras_))
            camera->Apply(pose);
    glm::mat4 projection(1.0f);
    if (provider_->GetCameraProjection(projection))
        for (ArCameraPose* camera : std::vector<ArCameraPose*>(cameras_))
            camera->ApplyProjection(projection);
    for (ArPlaneManager* planes : std::vector<ArPlaneManager*>(planeManagers_))
        planes->Sync();
}

void ArSession::UpdateTracking() {
    const bool on = !cameras_.empty() || !planeManagers_.empty();
    // Only a change reaches the provider: a second component enabled beside the first sends no
    // second SetTracking(true).
    if (on != tracking_) {
        tracking_ = on;
        provider_->SetTracking(on);
    }
}

void ArSession::Register(ArCameraPose* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
    // A camera enabled in mid-frame takes the current pose now instead of waiting for the next
    // Start phase.
    ArPose pose;
    if (provider_->GetCameraPose(pose))
        camera->Apply(pose);
    UpdateTracking();
}

void ArSession::Unregister(ArCameraPose* camera) {
    std::erase(cameras_, camera);
    UpdateTracking();
}

void ArSession::Register(ArPlaneManager* planes) {
    if (std::find(planeManagers_.begin(), planeManagers_.end(), planes) == planeManagers_.end())
        planeManagers_.push_back(planes);
    provider_->SetPlaneDetection(true);
    UpdateTracking();
}

void ArSession::Unregister(ArPlaneManager* planes) {
    std::erase(planeManagers_, planes);
    if (planeManagers_.empty())
        provider_->SetPlaneDetection(false);
    UpdateTracking();
}

Task<ArSessionState> ArSession::CheckAvailabilityAsync() {
    if (checking_)
        return check_.GetTask();
    if (state_ != ArSessionState::None && state_ != ArSessionState::CheckingAvailability) {
        TaskCompletionSource<ArSessionState> done;
        done.SetResult(state_);
        return done.GetTask();
    }
    // A completion source finishes once, so each check gets a new one. checking_ must be set
    // before BeginCheck, since CheckFinished drops a result that arrives while it is false.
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
    // The flag and the state are settled before the result is published, so code resumed by it
    // sees the final state and may change the provider.
    checking_ = false;
    state_ = result;
    check_.SetResult(result);
}

void ArSession::UseProvider(std::string_view name) {
    UseProvider(ArProvider::Create(name));
}

void ArSession::UseProvider(std::unique_ptr<ArProvider> provider) {
    if (checking_)
        throw InvalidOperationError("the AR provider cannot change while an availability check runs");
    if (!provider)
        throw ArgumentMissingError("provider");
    if (provider_) {
        // The old provider is told to stop while it is still attached; the new one then learns the
        // current plane detection and tracking, because UpdateTracking reports only later changes.
        if (tracking_)
            provider_->SetTracking(false);
        provider_->session_ = nullptr;
    }
    provider_ = std::move(provider);
    provider_->session_ = this;
    provider_->SetPlaneDetection(!planeManagers_.empty());
    if (tracking_)
        provider_->SetTracking(true);
}

SimulatedArProvider& ArSession::UseSimulated() {
    auto simulated = std::make_unique<SimulatedArProvider>();
    SimulatedArProvider& ref = *simulated;
    UseProvider(std::move(simulated));
    return ref;
}

} // namespace engine
