#pragma once
// The game in the browser: puts it together on the engine's browser pieces (engine/web) and runs
// it on the browser's animation frames. The page (shell/) has put the first screen's files under
// /content (the font atlas among them) before main() makes this.
//
// Each animation frame: the canvas follows its CSS size times the device pixel ratio (rotation and
// resizing included), then one world frame runs if the game's target frame rate is due (a 60 Hz
// display at a rate of 30 runs every other one). Until the first scene is there the page's loading
// indicator shows; a first scene that cannot be had is said on the page and the loop stops.
//
//   auto game = std::make_unique<WebGame>();
//   if (game->Open()) WebGame::RunForever(std::move(game));
//
// While a WebXR AR session lives the frames come from the session instead (the page's own frames
// are skipped), every one of them drawn, into the session's base layer at its view's size; when it ends
// the page's frames and the canvas take over again.
//
// Not here: the page's files, the service worker and audio unlocking (shell/).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/render/gl/GlGraphicsDevice.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/web/BrowserKeyInput.h"
#include "engine/web/BrowserPictureSaver.h"
#include "engine/web/BrowserPointerInput.h"
#include "engine/web/BrowserPreferenceStore.h"
#include "engine/web/FetchFileSystem.h"
#include "engine/web/WebXrArProvider.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

class WebGame {
public:
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kPreferencesKey = "melodex.preferences";

    WebGame();
    ~WebGame();

    bool Open();                                           // false (said on the page) when it cannot start
    static void RunForever(std::unique_ptr<WebGame> game); // hands the game to the animation frames
    void AnimationFrame(double nowMs); // the page's; skipped while an AR session draws
    void XrFrame(double nowMs);        // the AR session's

    // What a watch-only script command says now (`reach`, `where`, `print`, `expect`): its output,
    // "" while it still waits, or "error: ..." when it cannot run. For the page's tests.
    std::string Query(const std::string& command);
    engine::World& GetWorld() { return *world_; }
    // For the page's tests: the AR session's state, the hit test's hits in the last XR frame while
    // a session lives, and the AR scene's placed object ("ar SessionTracking hits 2 placed
    // 0.1,0.05,1.2 scale 1"; "placed none" without the AR scene).
    std::string ArReport() const;

private:
    glm::ivec2 SizeCanvas(); // the canvas's size in device pixels, given to it; 0 while hidden
    void FollowCanvasSize(); // SizeCanvas, and the game's screen follows
    void UseScreenSize(glm::ivec2 size);
    void RunFrame(double nowMs, bool paced); // paced: at the game's target frame rate
    void Fail(const std::string& message);

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::BrowserPointerInput> pointer_;
    std::unique_ptr<engine::BrowserKeyInput> keys_;
    std::unique_ptr<engine::FetchFileSystem> fetch_;
    std::unique_ptr<engine::CheckedFileSystem> files_; // every fetch held to the manifest's size and checked
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::unique_ptr<engine::BrowserPreferenceStore> prefs_;
    std::unique_ptr<engine::BrowserPictureSaver> pictures_; // the C key's capture: a download
    std::optional<engine::Task<engine::Handle<engine::Scene>>> firstScene_;
    int context_ = 0; // the WebGL context
    engine::GlGraphicsDevice* device_ = nullptr;
    engine::WebXrArProvider* xr_ = nullptr; // owned by the world's AR session
    bool drawingXr_ = false;                // the last frame drew into the AR session's layer
    bool started_ = false;
    bool stopped_ = false;
    double nextFrameMs_ = 0;
    glm::ivec2 lastScreenSize_{0};
};
