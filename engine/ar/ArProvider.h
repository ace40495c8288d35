#pragma once
// What an AR session needs of a device's AR toolkit. A provider answers availability checks,
// reports the state changes the device makes on its own and, while the session tracks, gives the
// device camera's pose, the planes found so far and ray casts against them.
//
// Providers: "unsupported" (UnsupportedArProvider, the desktop default) and "simulated"
// (SimulatedArProvider, for development and tests). A device back-end derives from this too: a
// WebXR one, say, reads the viewer pose and the detected planes of each XR frame in Update and
// answers Raycast from its hit-test source, with the ids of the planes it hit (a viewer-space
// source through the screen centre serves the placement's ray; other rays may get no hit).
#include "engine/ar/ArSessionState.h"
#include "engine/ar/ArTypes.h"
#include "engine/core/Ray.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ArSession;

class ArProvider {
public:
    virtual ~ArProvider() = default;

    virtual std::string_view Name() const = 0;
    // Starts an availability check; the provider ends it with FinishCheck, at once or later.
    virtual void BeginCheck() = 0;

    // Tracking; the defaults are those of a device that tracks nothing.
    virtual void Update(float deltaTime) { (void)deltaTime; } // once a frame, before the frame's updates
    virtual void SetPlaneDetection(bool on) { (void)on; }     // while a plane manager is enabled
    // On while any AR component (camera or plane manager) is enabled: a device that has to open a
    // session of its own (WebXR) opens it on true and ends it on false.
    virtual void SetTracking(bool on) { (void)on; }
    virtual bool GetCameraPose(ArPose& pose) const {
        (void)pose;
        return false;
    }                                                          // false: no pose yet
    // The device camera's projection (OpenGL clip space), where the device dictates one.
    virtual bool GetCameraProjection(glm::mat4& projection) const {
        (void)projection;
        return false;
    }
    virtual const std::vector<ArPlaneData>& GetPlanes() const; // the planes detected so far
    virtual uint64_t GetPlanesVersion() const { return 0; }    // moves whenever GetPlanes changes
    // The hits of the kinds in `mask` along a world ray, nearest first (cleared first); true when
    // there is one. The default casts against GetPlanes.
    virtual bool Raycast(const Ray& ray, ArTrackableType mask, std::vector<ArRaycastHit>& hits);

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
