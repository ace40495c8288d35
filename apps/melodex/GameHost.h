#pragma once
// Puts the game together on the engine and plays it: the front-end (a desktop window with its
// OpenGL device; headless, an offscreen OpenGL context where the run takes pictures, else none), the world and its clock, the content folder, data assets, scenes, the
// preference store and the audio device; loads the first scene, then runs the frame loop until
// the window closes, the frame count is reached or the script is done.
//
// A window draws only frames that change the picture (RenderService::SetSkipUnchangedFrames),
// waits for events or the next frame's time in between, and draws nothing while minimised.
//
// Each frame: the front-end's events, the screen's size to the renderer and the canvases, one
// world frame (input, update, ..., render) paced to the target frame rate (headless: a fixed
// step of a hand-held clock), the script's next commands, the screenshot after the last frame,
// and the buffer swap.
#include "FrontEnd.h"
#include "Monkey.h"
#include "Options.h"
#include "ScriptRunner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/core/World.h"
#include "engine/pictures/FolderPictureSaver.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"

#include <chrono>
#include <memory>

class GameHost {
public:
    static constexpr int kDefaultHeadlessFrames = 90;

    explicit GameHost(Options options);
    ~GameHost();

    int Run(); // the process's exit status
    engine::World& GetWorld() { return *world_; }

    // The parts of Run, for programs that drive the game frame by frame (benchmarks): Open puts
    // the game together and loads the first scene (false, said on stderr, when it cannot); Frame
    // runs one frame on the front-end and shows it.
    bool Open();
    void Frame();

private:
    bool OpenFrontEnd();
    bool Start();
    void RunFrame();  // one world frame on the front-end's screen (not shown yet)
    void ShowFrame(); // shows it, when it was drawn
    void Step();     // a fixed step headless, paced to the target frame rate otherwise
    int Play();      // the frame loop after start-up
    bool SaveScreenshot();
    void StartMonkey(); // once the script, if any, is done

    Options options_;
    // Declared first so that it goes last: the graphics context must outlive the world.
    std::unique_ptr<FrontEnd> frontEnd_;
    engine::HeadlessClock* headlessClock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::DiskFileSystem> disk_;
    std::unique_ptr<engine::CheckedFileSystem> files_; // every read checked against the content manifest
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::unique_ptr<engine::FilePreferenceStore> prefs_;
    std::unique_ptr<engine::MemoryPreferenceStore> unsavedPrefs_; // no place for a file: memory, and said so
    std::unique_ptr<engine::FolderPictureSaver> pictures_;        // the C key's capture: the pictures folder
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<Monkey> monkey_;
    std::chrono::steady_clock::time_point nextFrame_{};
    double nextPrefsRetry_ = 0.0; // when a second copy asks for the file again (world real time, s)
    glm::ivec2 lastScreenSize_{0};
    std::string picturesBy_; // what asks a headless run for pictures ("--screenshot"); empty: nothing
};
