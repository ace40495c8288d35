#include "WebGame.h"

#include "src/GameStart.h"
#include "ScriptRunner.h"
#include "src/audio/PreferencesManager.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/AudioDeviceFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/render/RenderService.h"
#include "engine/render/gl/GlGraphicsDevice.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/uirender/UiRenderer.h"
#include "engine/web/WebXrArProvider.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <sstream>

// The page's hooks (shell/melodex-page.js); absent ones are skipped.
// clang-format off
EM_JS(void, melodex_page_started, (), {
    if (Module.melodexStarted) Module.melodexStarted();
});
EM_JS(void, melodex_page_failed, (const char* message), {
    if (Module.melodexFailed) Module.melodexFailed(UTF8ToString(message));
});
// The player's system asks for less motion (the browser's prefers-reduced-motion).
EM_JS(int, melodex_prefers_reduced_motion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
// clang-format on

WebGame::WebGame() = default;

WebGame::~WebGame() {
    world_.reset();
    prefs_.reset();
    assets_.reset();
    files_.reset();
    fetch_.reset();
    keys_.reset();
    pointer_.reset();
    if (context_ > 0)
        emscripten_webgl_destroy_context(context_);
}

// Sets stopped_, which turns later page and session frames into no-ops; the browser's loop itself
// keeps calling.
void WebGame::Fail(const std::string& message) {
    std::fprintf(stderr, "melodex: %s\n", message.c_str());
    melodex_page_failed(message.c_str());
    stopped_ = true;
}

bool WebGame::Open() {
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SteadyClock>());

    // The canvas has its size in device pixels before the context is made: the context's buffers
    // (kept between frames) are made once, at that size.
    SizeCanvas();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2; // WebGL 2 = OpenGL ES 3.0, the GL device's browser flavour
    attributes.minorVersion = 0;
    // See-through where the game draws nothing opaque: an AR session that draws into the canvas
    // itself shows the camera's view behind it (the normal mode's cameras clear opaquely).
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE; // the device multisamples what needs it (below)
    attributes.preserveDrawingBuffer = EM_TRUE; // the tests read the canvas back
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        Fail("this browser cannot draw with WebGL 2");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    std::string error;
    auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
    if (!device) {
        Fail("cannot draw with WebGL 2: " + error);
        return false;
    }
    // Smooth edges for the instrument; the menus' frames (sprites alone) are not multisampled,
    // which at a phone's pixel ratio halves their cost on a slow GPU.
    device->SetScreenMultisampling(4);
    device_ = device.get();
    auto& render = world_->GetService<engine::RenderService>();
    render.SetDevice(std::move(device));
    // A frame that would draw the picture already on the canvas is left out: the canvas keeps its
    // pixels (preserveDrawingBuffer), and the browser composites nothing new.
    render.SetSkipUnchangedFrames(true);
    FollowCanvasSize(); // once the device is there (the stand-in before it keeps a screen of pixels)
    // OpenAL on WebAudio; the page resumes its audio context on the first tap.
    world_->GetService<engine::AudioSystem>().SetDevice(engine::AudioDeviceFactory::Open());

    pointer_ = std::make_unique<engine::BrowserPointerInput>(kCanvas);
    world_->GetService<engine::UiEventSystem>().SetPointerInput(pointer_.get());
    keys_ = std::make_unique<engine::BrowserKeyInput>();
    world_->GetService<engine::Keyboard>().SetKeyInput(keys_.get());

    fetch_ = std::make_unique<engine::FetchFileSystem>(*world_, "content/", "/content");
    files_ = std::make_unique<engine::CheckedFileSystem>(*fetch_); // its manifest is in first.bin
    assets_ = std::make_unique<engine::AssetDatabase>(*files_);
    // The atlas, checked against the manifest as every other file; says what is wrong.
    world_->GetService<engine::UiRenderer>().LoadFonts(*files_, "fonts");
    GameStartOptions start;
    auto xr = std::make_unique<engine::WebXrArProvider>();
    xr_ = xr.get();
    xr->SetFrameHandler([this](double nowMs) { XrFrame(nowMs); });
    start.ar = std::move(xr);
    prefs_ = std::make_unique<engine::BrowserPreferenceStore>(kPreferencesKey);
    start.prefs = prefs_.get();
    pictures_ = std::make_unique<engine::BrowserPictureSaver>();
    start.pictures = pictures_.get();
    // Until the player chooses, "Reduce motion" is what the system asks for.
    world_->GetService<engine::PreferenceService>().SetSystemDefault(Melodex::PreferencesManager::reduceMotionKey,
                                                                     melodex_prefers_reduced_motion());
    firstScene_ = StartGame(*world_, *files_, *assets_, std::move(start));
    return true;
}

glm::ivec2 WebGame::SizeCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width <= 0 || height <= 0)
        return glm::ivec2(0); // hidden: keep the last size
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    return {width, height};
}

void WebGame::FollowCanvasSize() {
    const glm::ivec2 size = SizeCanvas();
    if (size.x > 0)
        UseScreenSize(size);
}

// Does nothing for a size already passed on, so it can be called every frame; zeroing
// lastScreenSize_ forces the next real size through.
void WebGame::UseScreenSize(glm::ivec2 size) {
    if (size == lastScreenSize_ || !world_)
        return;
    lastScreenSize_ = size;
    world_->GetService<engine::RenderService>().SetScreenSize(size);
    world_->GetService<engine::CanvasSystem>().SetScreenSize(glm::vec2(size));
    world_->GetService<engine::UiRenderer>().SetScreenSize(size);
}

void WebGame::AnimationFrame(double nowMs) {
    if (stopped_ || (xr_ && xr_->InSession()))
        return;
    if (drawingXr_) { // the session has ended: back to the canvas
        drawingXr_ = false;
        device_->SetScreenFramebuffer(0);
        world_->GetService<engine::RenderService>().SetSkipUnchangedFrames(true); // and the canvas is drawn anew
        pointer_->SetSurfaceSize(glm::ivec2(0));
        lastScreenSize_ = glm::ivec2(0);
        nextFrameMs_ = 0;
    }
    FollowCanvasSize();
    RunFrame(nowMs, /*paced=*/true);
}

void WebGame::XrFrame(double nowMs) {
    if (stopped_)
        return;
    drawingXr_ = true;
    device_->SetScreenFramebuffer(xr_->Framebuffer());
    world_->GetService<engine::RenderService>().SetSkipUnchangedFrames(false);
    if (xr_->ViewSize().x > 0 && xr_->ViewSize().y > 0) {
        UseScreenSize(xr_->ViewSize());
        pointer_->SetSurfaceSize(xr_->ViewSize()); // the touches on the page over the view
    }
    // Every XR frame is drawn: the browser hands the session a cleared layer each frame, so a
    // frame left out would show the camera's view alone (a flicker at half the display's rate),
    // and the camera's pose is the device's own for that frame.
    RunFrame(nowMs, /*paced=*/false);
}

void WebGame::RunFrame(double nowMs, bool paced) {
    // Paced to the target frame rate: a frame is due at most a few milliseconds early, so that a
    // 60 Hz display at a rate of 30 runs every other animation frame; a late frame starts the
    // count again.
    const int rate = world_->GetTime().targetFrameRate;
    if (paced && rate > 0) {
        const double period = 1000.0 / rate;
        if (nowMs + 4.0 < nextFrameMs_)
            return;
        nextFrameMs_ = nowMs > nextFrameMs_ + period ? nowMs + period : nextFrameMs_ + period;
    }
    // A second tab plays without storing until the first one has gone; then it takes the storage
    // over and stores what is pending (one question to the page a frame until it has).
    if (prefs_)
        prefs_->TryTakeOver();
    world_->RunFrame();
    if (!started_ && firstScene_ && firstScene_->IsDone()) {
        if (firstScene_->IsFaulted()) {
            const std::string why = firstScene_->State()->ErrorMessage();
            firstScene_->State()->MarkObserved();
            Fail("cannot load the first scene: " + why);
            return;
        }
        started_ = true;
        melodex_page_started();
    }
}

// The runner lives for this call and gets one AfterFrame, so a waiting command is dropped and the
// caller has to ask again; its timeout starts afresh each time.
std::string WebGame::Query(const std::string& command) {
    if (!world_)
        return "error: the game is not running";
    std::ostringstream out;
    try {
        ScriptRunner runner(*world_, Script::Parse(command, "query"), out);
        runner.AfterFrame();
        if (runner.HasFailed())
            return "error: " + runner.GetError();
        if (!runner.IsFinished())
            return "";
        const std::string text = out.str();
        // A command that finished without printing answers "ok", since an empty string means it is
        // still waiting.
        return text.empty() ? "ok" : text;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

// The scene is looked up by path, then by name. Only the x scale is reported.
std::string WebGame::ArReport() const {
    std::ostringstream out;
    out << "ar " << engine::ArSessionStateName(world_->GetService<engine::ArSession>().GetState());
    if (xr_ && xr_->InSession())
        out << " hits " << xr_->HitCount();
    const engine::Scene* scene = world_->FindScene("scenes/game_ar.scene.json");
    if (!scene)
        scene = world_->FindScene("game_ar");
    const engine::Entity* placed = scene ? scene->FindByPath("PlacedObject") : nullptr;
    if (!placed) {
        out << " placed none";
        return out.str();
    }
    const glm::vec3 at = placed->GetTransform().WorldPosition();
    out << " placed " << at.x << "," << at.y << "," << at.z << " scale " << placed->GetTransform().localScale.x;
    return out.str();
}

namespace {
WebGame* g_game = nullptr;

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    if (g_game)
        g_game->AnimationFrame(nowMs);
    return EM_TRUE;
}
} // namespace

void WebGame::RunForever(std::unique_ptr<WebGame> game) {
    // Nothing takes ownership back, so the destructor does not run for a game started this way.
    g_game = game.release(); // lives as long as the page
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

// For the page's tests: see WebGame::ArReport.
extern "C" EMSCRIPTEN_KEEPALIVE const char* melodex_ar_report() {
    // Static so that the returned pointer outlives the call; it holds until the next call of this
    // function replaces the text.
    static std::string answer;
    answer = g_game ? g_game->ArReport() : "error: the game is not running";
    return answer.c_str();
}

// For the page's tests: see WebGame::Query.
extern "C" EMSCRIPTEN_KEEPALIVE const char* melodex_query(const char* command) {
    static std::string answer;
    // A null command is treated as an empty one, as std::string cannot be built from null.
    answer = g_game ? g_game->Query(command ? command : "") : "error: the game is not running";
    return answer.c_str();
}
