#include "GameHost.h"

#include "src/GameStart.h"
#include "src/presentation/RotateAndScaleGesture.h"
#include "HeadlessFrontEnd.h"
#include "OffscreenFrontEnd.h"
#include "Screenshot.h"
#include "engine/ar/ArProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/AudioDeviceFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/pictures/PicturesFolder.h"
#include "engine/prefs/PreferenceLocation.h"
#include "engine/render/RenderService.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiEventSystem.h"

#if MELODEX_UI_RENDER
#include "engine/uirender/UiRenderer.h"
#endif
#if MELODEX_DESKTOP
#include "DesktopWindow.h"
#endif
#if MELODEX_DESKTOP || MELODEX_OFFSCREEN
#include "engine/render/gl/GlGraphicsDevice.h"
#endif

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>

namespace {
std::atomic<bool> g_stop{false};
extern "C" void RequestStop(int) {
    g_stop = true;
}

std::string ContentFolder(const Options& o) {
    return o.contentDir.empty() ? MELODEX_DEFAULT_CONTENT_DIR : o.contentDir;
}

#if MELODEX_UI_RENDER
// The UI's fonts: the content folder's font atlas. Without it (a damaged or missing file, logged
// once by name) the game goes on with blank labels.
void LoadUiFonts(engine::UiRenderer& ui, engine::FileSystem& content) {
    ui.LoadFonts(content, "fonts"); // checked against the manifest as every other file
}
#endif

} // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    // The script plays on the world; the world goes before the stores and files its components
    // use as they are destroyed, and while the graphics context is still current.
    monkey_.reset(); // before the script's runner: it gives the world back the runner's inputs
    runner_.reset();
    world_.reset();
    prefs_.reset();
    unsavedPrefs_.reset();
    assets_.reset();
    files_.reset();
    disk_.reset();
    frontEnd_.reset();
}

bool GameHost::OpenFrontEnd() {
    if (options_.headless && !picturesBy_.empty()) {
        // Pictures of a headless run are drawn for real, or not taken at all: a picture of the
        // headless device's one colour would pass for a screen that is not there.
        if (options_.size.x > OffscreenFrontEnd::kMaxSide || options_.size.y > OffscreenFrontEnd::kMaxSide) {
            std::fprintf(stderr, "melodex: %s: a headless screen that is drawn is at most %dx%d pixels, not %dx%d\n",
                         picturesBy_.c_str(), OffscreenFrontEnd::kMaxSide, OffscreenFrontEnd::kMaxSide,
                         options_.size.x, options_.size.y);
            return false;
        }
        std::string error;
        frontEnd_ = OffscreenFrontEnd::Open(options_.size, error);
        if (!frontEnd_) {
            std::fprintf(stderr, "melodex: %s needs EGL: %s\n", picturesBy_.c_str(), error.c_str());
            return false;
        }
        return true;
    }
    if (options_.headless) {
        frontEnd_ = std::make_unique<HeadlessFrontEnd>(options_.size);
        return true;
    }
#if MELODEX_DESKTOP
    std::string error;
    frontEnd_ = DesktopWindow::Open(options_.size, "Melodex", error);
    if (!frontEnd_) {
        std::fprintf(stderr, "melodex: %s; run with --headless to play without a window\n", error.c_str());
        return false;
    }
#else
    // A build without the desktop front-end runs in real time (music included) without a window.
    frontEnd_ = std::make_unique<HeadlessFrontEnd>(options_.size);
    std::printf("melodex: running in real time without a window (Ctrl-C stops)\n");
    std::fflush(stdout);
#endif
    return true;
}

bool GameHost::Start() {
    if (options_.headless) {
        auto clock = std::make_unique<engine::HeadlessClock>();
        headlessClock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
    } else {
        world_ = std::make_unique<engine::World>(std::make_unique<engine::SteadyClock>());
        // Music and sounds through the sound card; a machine without one falls back, with a warning.
        world_->GetService<engine::AudioSystem>().SetDevice(engine::AudioDeviceFactory::Open());
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
    }
#if MELODEX_DESKTOP || MELODEX_OFFSCREEN
    if (frontEnd_->HasGraphics()) {
        std::string error;
        auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
        if (!device) {
            std::fprintf(stderr, "melodex: cannot draw with OpenGL: %s\n", error.c_str());
            return false;
        }
        device->SetScreenFramebuffer(frontEnd_->GetScreenFramebuffer());
        auto& render = world_->GetService<engine::RenderService>();
        render.SetDevice(std::move(device));
        render.SetSkipUnchangedFrames(true); // a still screen costs nothing but its world frames
    }
#endif
    world_->GetService<engine::UiEventSystem>().SetPointerInput(frontEnd_->GetPointerInput());
    world_->GetService<engine::Keyboard>().SetKeyInput(frontEnd_->GetKeyInput());

    disk_ = std::make_unique<engine::DiskFileSystem>(*world_, ContentFolder(options_));
    if (headlessClock_)
        disk_->FinishReadsInStep(std::chrono::seconds(60)); // the same run on every machine
    files_ = std::make_unique<engine::CheckedFileSystem>(*disk_);
    if (!options_.headless) {
        // The game's own icon, as the launcher shows it; one that cannot be read costs only itself.
        std::string problems;
        frontEnd_->SetIcon(WindowIcon::Load(*files_, problems));
        if (!problems.empty())
            engine::Log::Warning("the window's icon: " + problems);
    }
    assets_ = std::make_unique<engine::AssetDatabase>(*files_);
#if MELODEX_UI_RENDER
    // The fonts before the scenes that use them, checked against the manifest as every other file.
    LoadUiFonts(world_->GetService<engine::UiRenderer>(), *files_);
#endif
    RotateAndScaleGesture::SetLogTouches(options_.logTouches);
    GameStartOptions start;
    start.ar = engine::ArProvider::Create(options_.ar);
    pictures_ = std::make_unique<engine::FolderPictureSaver>(engine::PicturesFolder::Resolve());
    start.pictures = pictures_.get();
    const std::string prefsPath = engine::PreferenceLocation::Resolve(options_.prefsFile);
    if (!prefsPath.empty()) {
        prefs_ = std::make_unique<engine::FilePreferenceStore>(prefsPath);
        start.prefs = prefs_.get();
    } else {
        engine::Log::Warning("no folder for preferences was found: progress is kept for this run only");
        unsavedPrefs_ = std::make_unique<engine::MemoryPreferenceStore>();
        unsavedPrefs_->SetSaving(engine::SaveState::MemoryOnly); // the main menu says so
        start.prefs = unsavedPrefs_.get();
    }

    // The first scene comes from the disk reader: frames run until it is there, for at most a
    // minute of real time however many frames that takes.
    auto first = *StartGame(*world_, *files_, *assets_, std::move(start));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!first.IsDone() && !g_stop && std::chrono::steady_clock::now() < giveUp) {
        if (!frontEnd_->PollEvents())
            break;
        RunFrame();
        ShowFrame();
    }
    if (!first.IsDone() || first.IsFaulted()) {
        std::fprintf(stderr, "melodex: cannot load the first scene: %s\n",
                     first.IsDone() ? first.State()->ErrorMessage().c_str() : "it took too long");
        if (first.IsDone())
            first.State()->MarkObserved();
        return false;
    }
    return true;
}

void GameHost::RunFrame() {
    // A second copy of the game keeps its progress in memory: once a second (of the world's real
    // time, stepped like the rest of a headless run) it asks whether the first has closed, and if
    // so takes the file over and saves (the main menu's line then goes).
    if (prefs_ && prefs_->Saving() == engine::SaveState::OpenElsewhere) {
        const double now = world_->GetTime().realtimeSinceStartup;
        if (now >= nextPrefsRetry_) {
            nextPrefsRetry_ = now + 1.0;
            prefs_->TryTakeOver();
        }
    }
    auto& render = world_->GetService<engine::RenderService>();
    render.SetScreenShown(frontEnd_->IsShowing());
    if (frontEnd_->TakeUncovered())
        render.RequestRedraw();
    // A minimised window has no pixels: the game keeps the last size it had.
    const glm::ivec2 size = frontEnd_->GetScreenSize();
    if (size.x > 0 && size.y > 0 && size != lastScreenSize_) {
        lastScreenSize_ = size;
        render.SetScreenSize(size);
        world_->GetService<engine::CanvasSystem>().SetScreenSize(glm::vec2(size));
#if MELODEX_UI_RENDER
        world_->GetService<engine::UiRenderer>().SetScreenSize(size);
#endif
    }
    Step();
}

void GameHost::ShowFrame() {
    if (world_->GetService<engine::RenderService>().IsFrameDrawn())
        frontEnd_->Present();
}

void GameHost::Step() {
    const int rate = world_->GetTime().targetFrameRate;
    if (headlessClock_) {
        // A fixed step of the target rate (30 a second while the game has not set one).
        headlessClock_->Advance(1.0 / (rate > 0 ? rate : 30));
        world_->RunFrame();
        return;
    }
    // Paced to the target frame rate in real time (no rate: as fast as it goes); a late frame
    // starts the count again rather than hurrying to catch up.
    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    if (rate > 0) {
        if (nextFrame_ == clock::time_point{})
            nextFrame_ = now;
        nextFrame_ += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (nextFrame_ > now)
            frontEnd_->WaitUntil(nextFrame_); // the window takes events in meanwhile
        else
            nextFrame_ = now;
    } else {
        nextFrame_ = now;
    }
    world_->RunFrame();
}

bool GameHost::SaveScreenshot() {
    std::string error;
    if (Screenshot::Save(world_->GetService<engine::RenderService>(), options_.screenshot, error))
        return true;
    std::fprintf(stderr, "melodex: %s\n", error.c_str());
    return false;
}

int GameHost::Play() {
    // How many frames to run: as asked; headless without a script, a short run; otherwise until
    // the window closes or the script is done.
    const bool driven = runner_ || options_.monkey > 0;
    const int limit = options_.frames >= 0             ? options_.frames
                      : (options_.headless && !driven) ? kDefaultHeadlessFrames
                                                       : -1;
    int frames = 0;
    bool shotTaken = false;
    int status = 0;
    while (limit != 0) {
        if (g_stop || !frontEnd_->PollEvents())
            break;
        RunFrame();
        ++frames;
        if (runner_)
            runner_->AfterFrame();
        if (monkey_)
            monkey_->AfterFrame();
        else if (options_.monkey > 0 && (!runner_ || (runner_->IsFinished() && !runner_->HasFailed())))
            StartMonkey();
        const bool scriptOver =
            runner_ && (runner_->HasFailed() || (runner_->IsFinished() && options_.monkey == 0));
        const bool last = scriptOver || (monkey_ && monkey_->IsFinished()) || (limit > 0 && frames >= limit);
        if (last && !options_.screenshot.empty()) {
            shotTaken = true;
            if (!SaveScreenshot())
                status = 1;
        }
        ShowFrame();
        if (last)
            break;
    }
    if (!options_.screenshot.empty() && !shotTaken) {
        // Stopped between frames (closed, or no frames asked for): draw the screen once more.
        RunFrame();
        if (!SaveScreenshot())
            status = 1;
    }
    if (runner_ && runner_->HasFailed()) {
        std::fprintf(stderr, "melodex: %s\n", runner_->GetError().c_str());
        status = 1;
    } else if (runner_ && !runner_->IsFinished()) {
        std::fprintf(stderr, "melodex: the script stopped at line %d after %d frames, before its end\n",
                     runner_->GetCurrentLine(), frames);
        status = 1;
    }
    if (options_.monkey > 0 && !monkey_ && !runner_) {
        std::fprintf(stderr, "melodex: the monkey never started (%d frames)\n", frames);
        status = 1;
    } else if (monkey_) {
        std::printf("melodex: monkey: played %d of %d commands in %d frames; screens shown:",
                    monkey_->CommandsPlayed(), options_.monkey, frames);
        for (const std::string& screen : monkey_->ScreensShown())
            std::printf(" %s", screen.c_str());
        std::printf("\n");
        if (!monkey_->IsFinished()) {
            std::fprintf(stderr, "melodex: the monkey stopped after %d frames, before its end\n", frames);
            status = 1;
        }
    } else if (options_.headless && !runner_) {
        std::printf("melodex: ran %d frames headless; scenes loaded:", frames);
        for (const auto& s : world_->GetScenes())
            if (s->IsLoaded())
                std::printf(" %s", s->GetPath().c_str());
        std::printf("\n");
        std::fflush(stdout); // said before the teardown: a reader sees when the frames were done
    } else if (!options_.headless && !driven) {
        std::printf("melodex: stopped after %lld frames\n",
                    static_cast<long long>(world_->GetTime().frameCount));
    }
    return status;
}

void GameHost::StartMonkey() {
    // The seed first, and at once: a run that crashes can be played again with it.
    const std::uint64_t seed = options_.seed
                                   ? *options_.seed
                                   : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    std::printf(
        "melodex: monkey: %d random taps, drags and keys from seed %llu (--seed %llu plays them again)\n",
        options_.monkey, static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    monkey_ = std::make_unique<Monkey>(*world_, options_.monkey, seed);
}

bool GameHost::Open() {
    if (!options_.screenshot.empty())
        picturesBy_ = "--screenshot";
    return OpenFrontEnd() && Start();
}

void GameHost::Frame() {
    RunFrame();
    ShowFrame();
}

int GameHost::Run() {
    // A script is read before anything opens, so that a mistake in it costs no start-up.
    std::optional<Script> script;
    if (!options_.script.empty()) {
        try {
            script = Script::Load(options_.script);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "melodex: %s\n", e.what());
            return 1;
        }
    }
    // A headless run that reads the screen (a picture, a contrast check) draws it for real.
    using Kind = ScriptCommand::Kind;
    if (script && options_.screenshot.empty())
        for (const ScriptCommand& command : script->GetCommands())
            if (command.kind == Kind::Screenshot || command.kind == Kind::CheckContrast) {
                picturesBy_ = script->GetName() + ":" + std::to_string(command.line) + ": " +
                              (command.kind == Kind::Screenshot ? "screenshot" : "checkcontrast");
                break;
            }
    if (!Open())
        return 1;
    if (script)
        runner_ = std::make_unique<ScriptRunner>(*world_, std::move(*script), std::cout);
    return Play();
}
