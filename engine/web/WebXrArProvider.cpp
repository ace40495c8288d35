#include "engine/web/WebXrArProvider.h"

#include <emscripten.h>

namespace {
engine::WebXrArProvider* g_provider = nullptr; // the one whose check is out
}

// clang-format off
EM_JS(void, melodex_xr_check, (), {
    const answer = function(supported) { _melodex_xr_checked(supported ? 1 : 0); };
    if (!navigator.xr || !navigator.xr.isSessionSupported) {
        setTimeout(function() { answer(false); }, 0);
        return;
    }
    navigator.xr.isSessionSupported("immersive-ar").then(answer, function() { answer(false); });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void melodex_xr_checked(int supported) {
    if (g_provider)
        g_provider->OnChecked(supported != 0);
}

namespace engine {

WebXrArProvider::WebXrArProvider() {
    g_provider = this;
}

WebXrArProvider::~WebXrArProvider() {
    if (g_provider == this)
        g_provider = nullptr;
}

void WebXrArProvider::BeginCheck() {
    g_provider = this;
    melodex_xr_check();
}

void WebXrArProvider::OnChecked(bool supported) {
    if (IsAttached())
        FinishCheck(supported ? ArSessionState::Ready : ArSessionState::Unsupported);
}

} // namespace engine
