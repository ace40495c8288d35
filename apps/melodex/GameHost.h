#pragma once
// Puts the game together on the engine: the world and its clock, the content folder, data assets,
// scenes and the preference store; loads the first scene and runs the frame loop.
#include "Options.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/core/World.h"
#include "engine/prefs/FilePreferenceStore.h"

#include <memory>

class GameHost {
public:
    static constexpr const char* kFirstScene = "scenes/main.scene.json";

    explicit GameHost(Options options);
    ~GameHost();

    int Run(); // the process's exit status
    engine::World& GetWorld() { return *world_; }

private:
    bool Start();
    void Step(); // one frame: a fixed step headless, paced to the target frame rate otherwise
    void RunHeadless();
    void RunRealTime();

    Options options_;
    engine::HeadlessClock* headlessClock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::DiskFileSystem> files_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::unique_ptr<engine::FilePreferenceStore> prefs_;
};
