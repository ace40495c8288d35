// Fuzz target of the JSON content loaders. Each input is fed, as is, to the three ways content
// enters the game, with the game's and the engine's stored types registered and the real content
// folder behind the input so that references to real assets resolve:
//   (a) as a data asset file, loaded through an AssetDatabase (the input sits in a headless file
//       system at fuzz/input.asset.json, so that it may also refer to itself);
//   (b) as a scene document, built by SceneManager::LoadSceneNow (input that does not parse stops
//       here, as the game stops at a FormatError);
//   (c) as an object template, instantiated under an entity of an awake scene;
// then two frames run, so that the built components' hooks run on what was loaded.
//
// Bad content must only ever be reported: a crash, a leak, a hang or an exception leaving a loader
// is a finding. Run it with scripts/fuzz; replay one input with MELODEX_FUZZ_VERBOSE=1 set to see
// what the loaders reported about it.
#include "src/GameTypes.h"
#include "src/shared_state/RandomizerExtensions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        engine::RegisterUiTypes();
        RegisterGameTypes();
        return true;
    }();
    (void)registered;
    // The same input always takes the same path: the letter panels' shuffles are seeded from the
    // clock in the game.
    RandomizerExtensions::ThreadSafeRandom::Reseed(1);
    engine::LogCapture log; // loaders report bad input here; printed only when asked
    struct PrintOnExit {
        const engine::LogCapture& log;
        ~PrintOnExit() {
            if (std::getenv("MELODEX_FUZZ_VERBOSE"))
                for (const engine::LogEntry& e : log.Entries())
                    std::fprintf(stderr, "%s: %s\n", engine::Log::LevelName(e.level), e.message.c_str());
        }
    } print{log};

    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::HeadlessFileSystem files;
    files.SetFallbackFolder(MELODEX_CONTENT_DIR);
    files.SetAutoFinish(true);
    files.Add("fuzz/input.asset.json", text);
    engine::AssetDatabase assets(files);
    {
        engine::HeadlessDriver driver; // goes before the files and assets its components refer to
        auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
        scenes.Configure(files, assets);

        assets.Load("fuzz/input.asset.json"); // (a)

        engine::Json document;
        try {
            document = engine::ParseJsonFile(engine::Bytes(data, data + size), "scenes/fuzz.scene.json");
        } catch (const engine::FormatError&) {
            return 0;
        }
        scenes.LoadSceneNow("scenes/fuzz.scene.json", document); // (b)

        engine::Scene* stage = driver.GetWorld().CreateScene("Stage");
        engine::Entity* spawner = stage->CreateEntity("Spawner");
        scenes.Instantiate(document, *spawner, "models/fuzz.template.json"); // (c)

        driver.StepFrames(2);
    }
    return 0;
}
