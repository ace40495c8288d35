// Loading content: the real instrument catalogue, and a generated scene of 500 entities.
//   BM_LoadCatalogue    every group and instrument file of content/catalogue through a fresh
//                       AssetDatabase reading the disk (groups load their instruments as references)
//   BM_ParseScene500    JSON parsing of the 500-entity scene
//   BM_BuildScene500    building it from the parsed document (entities, transforms, engine UI, game
//                       and probe components, references, persistent calls) and waking it
// Counters: allocations per iteration, and what was loaded.
#include "src/GameTypes.h"
#include "common/AllocationCounter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenes/ProbeTypes.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Counts the entries instead of printing them: a benchmark's output stays its table.
class CountingLog final : public engine::LogSink {
public:
    CountingLog() { engine::Log::PushSink(this); }
    ~CountingLog() override { engine::Log::PopSink(this); }
    void Write(const engine::LogEntry& entry) override { errors += entry.level == engine::LogLevel::Error; }
    int errors = 0;
};

std::vector<std::string> CatalogueFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"catalogue/groups", "catalogue/instruments"}) {
        std::vector<std::string> some;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(MELODEX_CONTENT_DIR) / folder))
            if (entry.path().string().ends_with(".asset.json"))
                some.push_back(std::string(folder) + "/" + entry.path().filename().string());
        std::sort(some.begin(), some.end());
        files.insert(files.end(), some.begin(), some.end()); // groups first
    }
    return files;
}

void BM_LoadCatalogue(benchmark::State& state) {
    RegisterGameTypes();
    const std::vector<std::string> paths = CatalogueFiles();
    CountingLog log;
    engine::HeadlessFileSystem files;
    files.SetFallbackFolder(MELODEX_CONTENT_DIR);
    int loaded = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::AssetDatabase assets(files);
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(assets.Load(path).Get());
        loaded = assets.LoadedCount();
        allocations += bench::AllocationCount() - before; // the database's release included
    }
    if (log.errors)
        state.SkipWithError("the catalogue did not load cleanly (see melodex-content-check)");
    const double n = static_cast<double>(state.iterations());
    state.counters["assets"] = loaded;
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["load_errors"] = log.errors / n;
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// 50 roots of 9 children each, 500 entities in all, with engine UI, game and probe components:
//   root   RectTransform, Canvas, CanvasGroup, GridLayoutGroup, and a QuizManager whose signals call
//          entry points of the next root's QuizManager and of its own;
//   child  RectTransform, Image, a Button whose target graphic is that Image and whose onClick calls
//          the probe's Say (text argument) and the root's QuizManager, and a probe.Probe that refers
//          to its root (an entity), to its previous sibling's probe (a component) and to a data asset
//          (with persistent calls to that asset, with and without the signal's value).
// Every fourth child starts inactive.
std::string Scene500() {
    constexpr int kRoots = 50, kChildren = 9, kIdsPerRoot = 4 + 3 * kChildren;
    auto n = [](int v) { return std::to_string(v); };
    std::string text = R"({"entities": [)";
    for (int r = 0; r < kRoots; ++r) {
        const int rootId = 1 + r * kIdsPerRoot, quizId = rootId + 3;
        const int nextQuiz = r + 1 < kRoots ? quizId + kIdsPerRoot : 4;
        text += (r ? "," : "") + std::string(R"({"id": )") + n(rootId) + R"(, "name": "Root)" + n(r) +
                R"(", "transform": {"position": [)" + n(r) + R"(, 0, 0], "rotation": [0, 90, 0], "scale": 1},
  "components": [
    {"id": )" + n(rootId + 1) +
                R"(, "type": "RectTransform", "fields": {"sizeDelta": [1080, 1920]}},
    {"id": )" + n(rootId + 2) +
                R"(, "type": "Canvas", "fields": {"sortingOrder": )" + n(r) + R"(}},
    {"type": "CanvasGroup", "fields": {"alpha": 1, "interactable": true}},
    {"type": "GridLayoutGroup", "fields": {"cellSize": [120, 120], "constraint": "FixedColumnCount", "constraintCount": 3}},
    {"id": )" + n(quizId) +
                R"(, "type": "QuizManager", "fields": {
      "onAnswerCorrect": [{"target": )" +
                n(nextQuiz) + R"(, "method": "SetNextInstrument"}],
      "onAnswerWrong": [{"target": )" +
                n(quizId) + R"(, "method": "ResetProgressOnCurrentGroup"}]}}],
  "children": [)";
        for (int c = 0; c < kChildren; ++c) {
            const int childId = rootId + 4 + 3 * c, imageId = childId + 1, probeId = childId + 2;
            text += (c ? "," : "") + std::string(R"({"id": )") + n(childId) + R"(, "name": "Child)" + n(c) +
                    R"(", "active": )" + (c % 4 == 3 ? "false" : "true") +
                    R"(, "transform": {"position": [0, )" + n(c) + R"(, 0], "scale": [1, 2, 1]},
    "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5]}},
      {"id": )" + n(imageId) +
                    R"(, "type": "Image", "fields": {"color": [1, 0.5, 0.25, 1], "type": "Sliced"}},
      {"type": "Button", "fields": {"targetGraphic": )" +
                    n(imageId) + R"(, "onClick": [
        {"target": )" +
                    n(probeId) + R"(, "method": "Say", "argument": "hi"},
        {"target": )" +
                    n(quizId) + R"(, "method": "SetNextInstrument"}]}},
      {"id": )" + n(probeId) +
                    R"(, "type": "probe.Probe", "fields": {
        "settings": "bench/settings.asset.json", "target": )" +
                    n(rootId) + (c ? R"(, "partner": )" + n(probeId - 3) : std::string()) + R"(,
        "onPoke": [{"target": "bench/settings.asset.json", "method": "Raise"}],
        "onLevel": [{"target": "bench/settings.asset.json", "method": "SetValue"}]}}]})";
        }
        text += "]}";
    }
    return text + "]}";
}

struct SceneBench {
    SceneBench() {
        engine::RegisterUiTypes();
        RegisterGameTypes();
        probe::RegisterProbeTypes();
        files.Add("bench/settings.asset.json", R"({"type": "probe.Settings", "fields": {"count": 3}})");
        scenes.Configure(files, assets);
    }
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    engine::HeadlessDriver driver;
    engine::SceneManager& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    CountingLog log;
};

void BM_ParseScene500(benchmark::State& state) {
    const std::string text = Scene500();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::Json document = engine::Json::parse(text);
        benchmark::DoNotOptimize(document.size());
        allocations += bench::AllocationCount() - before;
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseScene500)->Unit(benchmark::kMillisecond);

void BM_BuildScene500(benchmark::State& state) {
    SceneBench bench;
    const engine::Json document = engine::Json::parse(Scene500());
    uint64_t allocations = 0;
    int entities = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        engine::Scene* scene = bench.scenes.LoadSceneNow("scenes/bench.scene.json", document);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        entities = scene->EntityCount();
        bench.driver.GetWorld().DestroyScene(scene);
        bench.driver.Step(); // frees it
        state.ResumeTiming();
    }
    if (bench.log.errors || entities != 500)
        state.SkipWithError("the generated scene did not load cleanly");
    state.counters["entities"] = entities;
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["load_errors"] = bench.log.errors;
}
BENCHMARK(BM_BuildScene500)->Unit(benchmark::kMillisecond);

} // namespace
