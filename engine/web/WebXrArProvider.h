#pragma once
// The browser's AR toolkit: WebXR. The availability check asks the browser's own support query,
// navigator.xr.isSessionSupported("immersive-ar"): Ready where it answers yes, Unsupported where
// it answers no, fails, or the browser has no navigator.xr (so the AR controls stay hidden).
//
//   world.GetService<engine::ArSession>().UseProvider(std::make_unique<engine::WebXrArProvider>());
//
// The session itself (immersive-ar with hit-test and a DOM overlay for the UI) is started by the
// page's script from a tap, as the browser demands a user gesture; see apps/web/shell/xr.js.
#include "engine/ar/ArProvider.h"

namespace engine {

class WebXrArProvider final : public ArProvider {
public:
    WebXrArProvider();
    ~WebXrArProvider() override;

    std::string_view Name() const override { return "webxr"; }
    void BeginCheck() override;

    void OnChecked(bool supported); // the browser's answer (called from the page's script)
};

} // namespace engine
