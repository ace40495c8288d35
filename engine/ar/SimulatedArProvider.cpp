/*
 * Acts out an AR device from plain member values. An availability check ends inside BeginCheck, or
 * waits for FinishHeldCheck when checks are held. Update adds the floor once, after plane
 * detection has run long enough, and changes to the plane list raise a version number. The camera
 * is kept as a position, yaw and pitch, from which a pose is built on request.
 */
#include "engine/ar/SimulatedArProvider.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kStartHeight = 1.35f;
constexpr float kStartPitch = -35.0f;
constexpr float kMaxPitch = 85.0f;

glm::quat YawPitch(float yaw, float pitch) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}
} // namespace

SimulatedArProvider::SimulatedArProvider() {
    SetCameraPose(StartCameraPose());
}

void SimulatedArProvider::BeginCheck() {
    ++checks_;
    if (hold_) {
        holding_ = true;
        return;
    }
    FinishCheck(result_);
}

bool SimulatedArProvider::FinishHeldCheck() {
    if (!holding_)
        return false;
    holding_ = false;
    FinishCheck(result_);
    return true;
}

void SimulatedArProvider::SetState(ArSessionState state) {
    ReportState(state);
}

ArPose SimulatedArProvider::StartCameraPose() {
    return {{0.0f, kStartHeight, 0.0f}, YawPitch(0.0f, kStartPitch)};
}

ArPlaneData SimulatedArProvider::FloorPlane() {
    return ArPlaneData::Rectangle({1}, {{0.0f, 0.0f, -2.0f}, glm::quat(1, 0, 0, 0)}, {1.8f, 2.4f});
}

void SimulatedArProvider::Update(float deltaTime) {
    if (!detecting_ || floorFound_)
        return;
    // Time gathered is kept when detection is switched off and on again, and a negative step adds
    // nothing.
    detectedFor_ += std::max(deltaTime, 0.0f);
    if (detectedFor_ >= floorDelay_) {
        floorFound_ = true;
        AddPlane(FloorPlane());
    }
}

void SimulatedArProvider::AddPlane(ArPlaneData plane) {
    planes_.push_back(std::move(plane));
    ++version_;
}

bool SimulatedArProvider::UpdatePlane(const ArPlaneData& plane) {
    for (ArPlaneData& p : planes_)
        if (p.id == plane.id) {
            p = plane;
            ++version_;
            return true;
        }
    return false;
}

bool SimulatedArProvider::RemovePlane(ArTrackableId id) {
    const auto gone =
        std::remove_if(planes_.begin(), planes_.end(), [&](const ArPlaneData& p) { return p.id == id; });
    if (gone == planes_.end())
        return false;
    planes_.erase(gone, planes_.end());
    ++version_;
    return true;
}

bool SimulatedArProvider::GetCameraPose(ArPose& pose) const {
    pose = {cameraPosition_, YawPitch(yaw_, pitch_)};
    return true;
}

void SimulatedArProvider::SetCameraPose(const ArPose& pose) {
    cameraPosition_ = pose.position;
    // Only the forward direction is read, so roll is lost. For yaw y and pitch p it is (-sin y cos
    // p, sin p, -cos y cos p), which the next two lines invert; the inner clamp keeps asin from
    // returning NaN when rounding passes 1.
    const glm::vec3 f = pose.rotation * glm::vec3(0, 0, -1);
    yaw_ = glm::degrees(std::atan2(-f.x, -f.z));
    pitch_ = std::clamp(glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f))), -kMaxPitch, kMaxPitch);
}

void SimulatedArProvider::MoveCamera(float forward, float right) {
    const float y = glm::radians(yaw_);
    // Pitch plays no part, so looking down neither slows the walk nor changes the height. At yaw
    // 90, ahead is (-1, 0, 0) and side is (0, 0, -1).
    const glm::vec3 ahead{-std::sin(y), 0.0f, -std::cos(y)};
    const glm::vec3 side{std::cos(y), 0.0f, -std::sin(y)};
    cameraPosition_ += ahead * forward + side * right;
}

void SimulatedArProvider::TurnCamera(float yawDegrees, float pitchDegrees) {
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
    pitch_ = std::clamp(pitch_ + pitchDegrees, -kMaxPitch, kMaxPitch);
}

} // namespace engine
