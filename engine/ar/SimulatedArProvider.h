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
//
// Tracking: a room with a floor at height 0. Once plane detection has run for FloorDelay seconds
// (1.5 by default) the floor's plane (FloorPlane: 1.8 m wide, 2.4 m deep, centred 2 m ahead of
// where the camera starts) is detected. The camera starts 1.35 m up, looking ahead (-Z) and 35 degrees
// down, and moves as the desktop moves it (ArSimulatedCameraControls) or as a test puts it.
//
//   sim.SetFloorDelay(0.0f);                            // the floor at the first tracked frame
//   sim.AddPlane(engine::ArPlaneData::Rectangle(sim.NextId(), pose, {1, 1}));  // a table top
//   sim.TurnCamera(15.0f, 0.0f);                        // degrees of yaw (left) and pitch (up)
#include "engine/ar/ArProvider.h"

namespace engine {

class SimulatedArProvider final : public ArProvider {
public:
    SimulatedArProvider();

    std::string_view Name() const override { return "simulated"; }
    void BeginCheck() override;

    void SetCheckResult(ArSessionState state) { result_ = state; } // where checks end; Ready by default
    ArSessionState CheckResult() const { return result_; }
    void SetHoldChecks(bool hold) { hold_ = hold; } // checks wait for FinishHeldCheck
    bool IsHoldingCheck() const { return holding_; }
    bool FinishHeldCheck();              // false when no check is held
    void SetState(ArSessionState state); // as if the device changed it
    int ChecksStarted() const { return checks_; }

    // Tracking
    void Update(float deltaTime) override;
    void SetPlaneDetection(bool on) override { detecting_ = on; }
    bool IsDetectingPlanes() const { return detecting_; }
    bool GetCameraPose(ArPose& pose) const override;
    const std::vector<ArPlaneData>& GetPlanes() const override { return planes_; }
    uint64_t GetPlanesVersion() const override { return version_; }

    void SetFloorDelay(float seconds) { floorDelay_ = seconds; } // of plane detection before the floor shows
    float GetFloorDelay() const { return floorDelay_; }
    static ArPlaneData FloorPlane(); // the floor as it is detected (id 1)
    ArTrackableId NextId() { return {nextId_++}; }
    void AddPlane(ArPlaneData plane);           // detected now
    bool UpdatePlane(const ArPlaneData& plane); // by its id; false when there is none
    bool RemovePlane(ArTrackableId id);         // lost now; false when there is none

    void SetCameraPose(const ArPose& pose);      // yaw and pitch are read from its forward direction
    void MoveCamera(float forward, float right); // metres along the floor, in the camera's heading
    void TurnCamera(float yawDegrees, float pitchDegrees); // pitch stays within +-85 degrees
    static ArPose StartCameraPose();

private:
    ArSessionState result_ = ArSessionState::Ready;
    bool hold_ = false;
    bool holding_ = false;
    int checks_ = 0;

    bool detecting_ = false;
    float detectedFor_ = 0.0f;
    float floorDelay_ = 1.5f;
    bool floorFound_ = false;
    std::vector<ArPlaneData> planes_;
    uint64_t version_ = 0;
    uint64_t nextId_ = 2; // 1 is the floor's
    glm::vec3 cameraPosition_{0.0f};
    float yaw_ = 0.0f;   // degrees, about +Y; 0 looks down -Z
    float pitch_ = 0.0f; // degrees, negative looks down
};

} // namespace engine
