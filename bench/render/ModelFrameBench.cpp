// One frame of the 3D scene with an instrument's model shown, as the quiz screen shows it: a
// camera and the model's node tree as its object template's ModelInstance builds it, on
//   - the headless device (the engine's CPU side alone: culling nothing, sorting, matrices,
//     material lookups, the draw list), and
//   - the OpenGL device on an offscreen EGL context (the same plus the GL calls; Mesa's llvmpipe
//     rasterises on the CPU here, so its time is an upper bound of a phone's CPU side).
// Counters: draws (draw calls a frame) and triangles. The budget is a frame at 30 fps, 33.3 ms.
// Models: the smallest, a typical one and the largest (by file size) of the catalogue.
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/HeadlessGraphicsDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlGraphicsDevice.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Mesa keeps some allocations for the life of the process.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

const char* const kModels[] = {"Harmonica", "Violin", "Organ"};

// Counts the draws instead of recording them, and clears nothing (the headless device fills its
// pixels on a clear, which is its own cost, not the engine's).
class CountingDevice final : public engine::HeadlessGraphicsDevice {
public:
    void BeginPass(const engine::PassDesc&) override {}
    void EndPass() override {}
    void DrawMesh(const engine::MeshDraw& draw) override {
        ++draws;
        triangles += draw.indexCount / 3;
    }
    long long draws = 0, triangles = 0;
};

std::shared_ptr<engine::Model> LoadModel(const std::string& name) {
    const std::string path = std::string(MELODEX_CONTENT_DIR) + "/models/instruments/" + name + ".glb";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::GltfLoader::Load(bytes, path);
}

// The quiz screen's 3D part: a camera looking at the model standing at the origin.
struct Stage {
    engine::World world;
    engine::Scene* scene = world.CreateScene("Quiz3D");
    std::shared_ptr<engine::Model> model;

    explicit Stage(const std::string& name) : model(LoadModel(name)) {
        engine::Entity* eye = scene->CreateEntity("Camera");
        eye->GetTransform().localPosition = {0.0f, 0.5f, 2.2f};
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetMainCamera(true);
        engine::Entity* anchor = scene->CreateEntity("Anchor");
        model->Instantiate(*scene, anchor); // as its template's ModelInstance does
        eye->GetTransform().localRotation = glm::quatLookAt(glm::normalize(glm::vec3(0.0f, -0.05f, -1.0f)), glm::vec3(0, 1, 0));
    }
};

void HeadlessFrame(benchmark::State& state) {
    Stage stage(kModels[state.range(0)]);
    auto device = std::make_unique<CountingDevice>();
    CountingDevice* counting = device.get();
    auto& render = stage.world.GetService<engine::RenderService>();
    render.SetDevice(std::move(device));
    render.SetScreenSize({1170, 2532});
    render.RenderFrame();
    counting->draws = counting->triangles = 0;
    for (auto _ : state)
        render.RenderFrame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(counting->draws) / frames;
    state.counters["triangles"] = static_cast<double>(counting->triangles) / frames;
    state.SetLabel(kModels[state.range(0)]);
}

void GlFrame(benchmark::State& state) {
    std::string error;
    auto context = engine::EglOffscreenContext::Open({540, 1170}, error);
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    {
        Stage stage(kModels[state.range(0)]);
        auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
        device->SetScreenFramebuffer(context->GetFramebuffer());
        engine::GlGraphicsDevice* gl = device.get();
        auto& render = stage.world.GetService<engine::RenderService>();
        render.SetDevice(std::move(device));
        render.SetScreenSize({540, 1170});
        render.RenderFrame();
        const int before = gl->GetDrawCallCount();
        for (auto _ : state)
            render.RenderFrame();
        state.counters["draws"] = static_cast<double>(gl->GetDrawCallCount() - before) / static_cast<double>(state.iterations());
        state.SetLabel(std::string(kModels[state.range(0)]) + " on " + std::string(gl->GetName()).substr(0, 40));
    }
}

} // namespace

BENCHMARK(HeadlessFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
