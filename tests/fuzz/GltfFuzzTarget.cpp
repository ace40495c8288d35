// Fuzz target of the glTF model reader: each input is read as a model (text or binary glTF, with
// embedded buffers and images; no files beside it), instantiated into a scene and drawn for one
// frame on the headless device, so that what the reader let through is also what the renderer
// copes with. Bad models must only ever be a FormatError naming the file.
// Run it with `scripts/fuzz SECONDS gltf`.
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/RenderService.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::shared_ptr<engine::Model> model;
    try {
        model = engine::GltfLoader::Load(std::vector<uint8_t>(data, data + size), "models/fuzz.gltf");
    } catch (const engine::FormatError&) {
        return 0;
    }
    if (!model)
        return 0;
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Stage");
    model->Instantiate(*scene, scene->CreateEntity("Anchor"));
    driver.Step();
    return 0;
}
