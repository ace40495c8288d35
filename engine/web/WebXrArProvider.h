#pragma once
// The browser's AR toolkit: WebXR. The availability check asks the browser's own support query,
// navigator.xr.isSessionSupported("immersive-ar"): Ready where it answers yes, Unsupported where
// it answers no, fails, or the browser has no navigator.xr (so the AR controls stay hidden).
//
//   auto xr = std::make_unique<engine::WebXrArProvider>();
//   xr->SetFrameHandler([&](double nowMs) { game.AnimationFrame(nowMs); });
//   world.GetService<engine::ArSession>().UseProvider(std::move(xr));
//
// The session: when tracking turns on (the AR scene's camera or plane manager is enabled) it asks
// for an `immersive-ar` session with `hit-test` (required) and `dom-overlay` on the page's body
// (optional); SessionInitializing until the browser grants it, SessionTracking while it lives,
// Ready again when it ends (tracking turned off, or the browser ended it) or was refused. While it
// lives the browser calls the frame handler from the session's animation frames (the page's own
// loop should skip its frames then: InSession), and the game draws into the session's base layer
// (Framebuffer, of ViewSize pixels: the first view's viewport; a headset's second eye is not drawn).
// A browser grants the session only within a few seconds of a tap; asked for later, it waits for
// the next tap, which the page asks the player for through its hook Module.melodexArNeedsTap
// (shell/melodex-page.js). While the session draws into a layer of its own, the page (the DOM
// overlay) shows over the camera's view, its canvas see-through but still taking the touches,
// whose positions the game then reads in the view's pixels (WebGame).
// Each XR frame gives the viewer pose (the camera pose), the first view's projection and the hits
// of a hit-test source from the viewer space, in the "local-floor" space (or "local").
//
// Ray casts: WebXR answers one ray, the hit test's along the viewer's forward axis, which is the
// placement's ray through the screen centre; every ray cast gets that ray's hits (distance: from
// the cast ray's origin), as the game's own idea of the screen centre may be off while the
// session's view has another size than the page's canvas. Each hit lies on a real surface;
// hits on one flat surface are reported as hits within the bounds of one plane with a stable id,
// whose rectangle (GetPlanes) grows over the hits seen on it (ArHitPlanes); each session starts
// with no planes, as its reference space is new.
#include "engine/ar/ArHitPlanes.h"
#include "engine/ar/ArProvider.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <functional>

namespace engine {

class WebXrArProvider final : public ArProvider {
public:
    WebXrArProvider();
    ~WebXrArProvider() override;

    std::string_view Name() const override { return "webxr"; }
    void BeginCheck() override;

    void SetTracking(bool on) override;
    void Update(float deltaTime) override;
    bool GetCameraPose(ArPose& pose) const override;
    bool GetCameraProjection(glm::mat4& projection) const override;
    const std::vector<ArPlaneData>& GetPlanes() const override { return planes_.GetPlanes(); }
    uint64_t GetPlanesVersion() const override { return planes_.GetVersion(); }
    bool Raycast(const Ray& ray, ArTrackableType mask, std::vector<ArRaycastHit>& hits) override;

    void SetFrameHandler(std::function<void(double)> handler) { frameHandler_ = std::move(handler); }
    bool InSession() const { return inSession_; }
    unsigned int Framebuffer() const { return framebuffer_; } // the GL name of the base layer's
    glm::ivec2 ViewSize() const { return viewSize_; }
    size_t HitCount() const { return hitPoses_.size(); } // of the last XR frame

    // From the page's script
    void OnChecked(bool supported);
    void OnSessionStarted(unsigned int framebuffer);
    void OnSessionEnded();
    void OnFrame(double nowMs);

private:
    std::function<void(double)> frameHandler_;
    bool requested_ = false; // a session was asked for and has not ended
    bool inSession_ = false;
    unsigned int framebuffer_ = 0;
    glm::ivec2 viewSize_{0};
    bool hasPose_ = false;
    ArPose pose_;
    glm::mat4 projection_{1.0f};
    std::vector<ArPose> hitPoses_;
    std::vector<ArTrackableId> hitIds_;
    ArHitPlanes planes_;
};

} // namespace engine
