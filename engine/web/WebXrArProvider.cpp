#include "engine/web/WebXrArProvider.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace {
engine::WebXrArProvider* g_provider = nullptr; // the one whose check or session is out

// What the page's script writes before each XR frame: has-pose, position (3), orientation (x, y,
// z, w), the first view's projection (16, column-major), its viewport (x, y, width, height), the
// count of hits, then each hit's position and orientation (7 floats).
constexpr int kMaxHits = 8;
constexpr int kHitsAt = 29;
constexpr int kFrameFloats = kHitsAt + 7 * kMaxHits;
float g_frame[kFrameFloats];
} // namespace

// clang-format off
EM_JS(void, melodex_xr_check, (), {
    const answer = function(supported) { _melodex_xr_checked(supported ? 1 : 0); };
    if (!navigator.xr || !navigator.xr.isSessionSupported) {
        // Deferred so that the answer comes after BeginCheck has returned, as it does when a
        // promise gives it.
        setTimeout(function() { answer(false); }, 0);
        return;
    }
    navigator.xr.isSessionSupported("immersive-ar").then(answer, function() { answer(false); });
});

// Asks for the session; the page's state for it is Module.melodexXr while it is out. A browser
// grants an immersive session only inside a user gesture (a tap that is a few seconds old at
// most); one asked for outside it (SecurityError) waits for the player's next tap, which the page
// asks for (Module.melodexArNeedsTap(start), start to be called from the tap's handler; null when
// it is no longer wanted) or, on a page without that hook, any tap on the page.
EM_JS(void, melodex_xr_start, (float* frame, int frameFloats, int maxHits, int hitsAt), {
    const xr = { session: null, ending: false, over: false, framebuffer: 0, askedForTap: false,
                 cancelTapWait: null, canvasOpacity: null };
    Module.melodexXr = xr;
    const canvas = Module.canvas;
    const stopWaitingForTap = function() {
        if (!xr.cancelTapWait) return;
        xr.cancelTapWait();
        xr.cancelTapWait = null;
    };
    const over = function() {
        if (xr.over) return;
        xr.over = true;
        stopWaitingForTap();
        if (xr.canvasOpacity !== null && canvas) canvas.style.opacity = xr.canvasOpacity;
        if (xr.framebuffer) GL.framebuffers[xr.framebuffer] = null;
        if (Module.melodexXr === xr) Module.melodexXr = null;
        _melodex_xr_ended();
    };
    xr.finish = over;
    const refused = function(error) {
        console.warn("melodex: no AR session (" + ((error && error.message) || error) + ")");
        if (xr.session) xr.session.end().catch(over); else over();
    };
    if (!navigator.xr) { setTimeout(function() { refused("no WebXR"); }, 0); return; }
    const onFrame = function(time, xrFrame) {
        if (xr.over) return;
        xr.session.requestAnimationFrame(onFrame);
        const out = HEAPF32.subarray(frame >> 2, (frame >> 2) + frameFloats); // (memory may have grown)
        out[0] = 0;
        const viewer = xrFrame.getViewerPose(xr.space);
        if (viewer && viewer.views.length) {
            const p = viewer.transform.position, o = viewer.transform.orientation;
            out.set([1, p.x, p.y, p.z, o.x, o.y, o.z, o.w], 0);
            out.set(viewer.views[0].projectionMatrix, 8);
            const v = xr.session.renderState.baseLayer.getViewport(viewer.views[0]);
            out.set([v.x, v.y, v.width, v.height], 24);
        }
        let count = 0;
        const results = xr.hitSource ? xrFrame.getHitTestResults(xr.hitSource) : [];
        for (let i = 0; i < results.length && count < maxHits; ++i) {
            const pose = results[i].getPose(xr.space);
            if (!pose) continue;
            const p = pose.transform.position, o = pose.transform.orientation;
            out.set([p.x, p.y, p.z, o.x, o.y, o.z, o.w], hitsAt + 7 * count);
            ++count;
        }
        out[28] = count;
        _melodex_xr_frame(time);
    };
    const started = function(session) {
        xr.session = session;
        session.addEventListener("end", over);
        if (xr.ending) { session.end().catch(over); return; }
        return GLctx.makeXRCompatible().then(function() {
            const layer = new XRWebGLLayer(session, GLctx);
            session.updateRenderState({ baseLayer: layer });
            if (layer.framebuffer) { // null where the layer draws to the canvas itself
                xr.framebuffer = GL.getNewId(GL.framebuffers);
                layer.framebuffer.name = xr.framebuffer;
                GL.framebuffers[xr.framebuffer] = layer.framebuffer;
                // The page shows over the camera's view (the DOM overlay): its canvas, still
                // holding the last frame before the session, would hide it. It stays where it is,
                // see-through, to take the touches.
                if (canvas) { xr.canvasOpacity = canvas.style.opacity; canvas.style.opacity = "0"; }
            }
            return session.requestReferenceSpace("local-floor")
                .catch(function() { return session.requestReferenceSpace("local"); });
        }).then(function(space) {
            xr.space = space;
            return session.requestReferenceSpace("viewer");
        }).then(function(viewer) {
            return session.requestHitTestSource({ space: viewer });
        }).then(function(source) {
            xr.hitSource = source;
            if (xr.ending || xr.over) return;
            _melodex_xr_started(xr.framebuffer);
            session.requestAnimationFrame(onFrame);
        }).catch(refused);
    };
    const begin = function() {
        navigator.xr.requestSession("immersive-ar", {
            requiredFeatures: ["hit-test"],
            optionalFeatures: ["dom-overlay", "local-floor"],
            domOverlay: { root: document.body },
        }).then(started, function(error) {
            if (!error || error.name !== "SecurityError" || xr.askedForTap || xr.ending || xr.over) {
                refused(error);
                return;
            }
            // Too long after the tap that asked for AR: the next one starts it.
            xr.askedForTap = true;
            const start = function() {
                if (!xr.cancelTapWait || xr.ending || xr.over) return;
                stopWaitingForTap();
                begin();
            };
            if (Module.melodexArNeedsTap) {
                xr.cancelTapWait = function() { Module.melodexArNeedsTap(null); };
                Module.melodexArNeedsTap(start);
            } else {
                const types = ["click", "touchend"];
                for (const type of types) document.addEventListener(type, start, true);
                xr.cancelTapWait = function() {
                    for (const type of types) document.removeEventListener(type, start, true);
                };
            }
        });
    };
    begin();
});

EM_JS(void, melodex_xr_end, (), {
    const xr = Module.melodexXr;
    if (!xr || xr.ending) return;
    xr.ending = true;
    if (xr.session) xr.session.end().catch(function() {});
    else if (xr.cancelTapWait) xr.finish(); // nothing was asked of the browser yet
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void melodex_xr_checked(int supported) {
    // An answer can come after the provider was destroyed, hence the null test here and in the
    // next three functions.
    if (g_provider)
        g_provider->OnChecked(supported != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE void melodex_xr_started(int framebuffer) {
    if (g_provider)
        g_provider->OnSessionStarted(static_cast<unsigned int>(framebuffer));
}
extern "C" EMSCRIPTEN_KEEPALIVE void melodex_xr_ended() {
    if (g_provider)
        g_provider->OnSessionEnded();
}
extern "C" EMSCRIPTEN_KEEPALIVE void melodex_xr_frame(double nowMs) {
    if (g_provider)
        g_provider->OnFrame(nowMs);
}

namespace engine {

WebXrArProvider::WebXrArProvider() {
    g_provider = this;
}

WebXrArProvider::~WebXrArProvider() {
    if (requested_)
        melodex_xr_end();
    // A newer provider may have taken the pointer, so it is cleared only when it is still this
    // one.
    if (g_provider == this)
        g_provider = nullptr;
}

void WebXrArProvider::BeginCheck() {
    g_provider = this;
    melodex_xr_check();
}

void WebXrArProvider::OnChecked(bool supported) {
    // The answer comes later, when the provider may no longer be attached.
    if (IsAttached())
        FinishCheck(supported ? ArSessionState::Ready : ArSessionState::Unsupported);
}

void WebXrArProvider::SetTracking(bool on) {
    if (on && !requested_) {
        g_provider = this;
        requested_ = true;
        ReportState(ArSessionState::SessionInitializing);
        melodex_xr_start(g_frame, kFrameFloats, kMaxHits, kHitsAt);
    } else if (!on && requested_) {
        melodex_xr_end(); // OnSessionEnded follows
    }
}

void WebXrArProvider::OnSessionStarted(unsigned int framebuffer) {
    inSession_ = true;
    framebuffer_ = framebuffer;
    planes_.Clear();
    Log::Info("webxr: the AR session runs");
    ReportState(ArSessionState::SessionTracking);
}

// Also reached when the session was refused and never ran. Only the log line depends on that; the
// state goes back to Ready both times.
void WebXrArProvider::OnSessionEnded() {
    const bool was = inSession_;
    requested_ = false;
    inSession_ = false;
    framebuffer_ = 0;
    viewSize_ = glm::ivec2(0);
    hasPose_ = false;
    hitPoses_.clear();
    hitIds_.clear();
    if (was)
        Log::Info("webxr: the AR session ended");
    ReportState(ArSessionState::Ready);
}

void WebXrArProvider::OnFrame(double nowMs) {
    if (!inSession_)
        return;
    hasPose_ = g_frame[0] != 0.0f;
    if (hasPose_) {
        pose_.position = {g_frame[1], g_frame[2], g_frame[3]};
        pose_.rotation = glm::quat(g_frame[7], g_frame[4], g_frame[5], g_frame[6]);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                projection_[column][row] = g_frame[8 + column * 4 + row];
        viewSize_ = {static_cast<int>(g_frame[26]), static_cast<int>(g_frame[27])};
    }
    const int count = std::clamp(static_cast<int>(g_frame[28]), 0, kMaxHits);
    hitPoses_.clear();
    hitIds_.clear();
    for (int i = 0; i < count; ++i) {
        const float* h = g_frame + kHitsAt + 7 * i;
        ArPose hit;
        hit.position = {h[0], h[1], h[2]};
        hit.rotation = glm::normalize(glm::quat(h[6], h[3], h[4], h[5]));
        hitPoses_.push_back(hit);
        hitIds_.push_back(planes_.Add(hit));
    }
    if (frameHandler_)
        frameHandler_(nowMs);
}

// Nothing to step: the state changes in the script's callbacks.
void WebXrArProvider::Update(float) {}

bool WebXrArProvider::GetCameraPose(ArPose& pose) const {
    // inSession_ is tested as well as hasPose_; on false the caller's pose is left untouched.
    if (!inSession_ || !hasPose_)
        return false;
    pose = pose_;
    return true;
}

bool WebXrArProvider::GetCameraProjection(glm::mat4& projection) const {
    if (!inSession_ || !hasPose_)
        return false;
    projection = projection_;
    return true;
}

// Answers from the hits the script found in the latest frame. Of the ray only the origin is used,
// to measure distances; no hits or no pose gives false and an empty list.
bool WebXrArProvider::Raycast(const Ray& ray, ArTrackableType mask, std::vector<ArRaycastHit>& hits) {
    hits.clear();
    if (!inSession_ || !hasPose_ || !HasAny(mask, ArTrackableType::Planes))
        return false;
    for (size_t i = 0; i < hitPoses_.size(); ++i) {
        const float distance = glm::length(hitPoses_[i].position - ray.origin);
        // Each hit lies on a real surface, inside what the plane of that surface covers.
        const ArTrackableType type = HasAny(mask, ArTrackableType::PlaneWithinBounds)
                                         ? ArTrackableType::PlaneWithinBounds
                                         : (HasAny(mask, ArTrackableType::PlaneWithinPolygon)
                                                ? ArTrackableType::PlaneWithinPolygon
                                                : ArTrackableType::PlaneWithinInfinity);
        // The type reported is the first one the mask allows, in the order bounds, polygon,
        // infinity.
        hits.push_back({hitPoses_[i], distance, hitIds_[i], type});
    }
    // Nearest first, so callers can take the front entry.
    std::sort(hits.begin(), hits.end(), [](const ArRaycastHit& a, const ArRaycastHit& b) {
        return a.distance < b.distance;
    });
    return !hits.empty();
}

} // namespace engine
