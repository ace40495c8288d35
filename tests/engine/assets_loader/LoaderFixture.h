#pragma once
// A world with an asset loader reading from in-memory files whose reads finish when the test
// says, and small content to load.
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextureData.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scenes/AssetLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace loadertest {

inline engine::AssetReference Ref(const char* key) { return engine::AssetReference(key); }

constexpr const char* kAtlas = R"({"texture": "icons/pixel.png", "sprites": {
    "Violin": {"x": 0, "y": 0, "w": 1, "h": 2},
    "Panel": {"x": 1, "y": 0, "w": 1, "h": 2, "border": [0, 1, 0, 0]}}})";

// A 2x2 RGBA image: red, green / blue, half-transparent white.
inline std::string PixelPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
        0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
        0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
        0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A component of templates that records its hooks and whether its reference was resolved first.
class Part : public engine::Component {
public:
    engine::Handle<Part> partner;
    engine::Handle<engine::DataAsset> asset; // a file of the asset database's (a model...)
    bool partnerKnownOnCreate = false;
    static std::vector<std::string>* journal;

    static void Reflect(engine::TypeBuilder<Part>& t) {
        t.Field("partner", &Part::partner);
        t.Field("asset", &Part::asset);
    }

protected:
    void OnCreate() override {
        partnerKnownOnCreate = static_cast<bool>(partner);
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        if (journal)
            journal->push_back(GetEntity().GetName() + "." + hook);
    }
};

// A model: a root with a child, each with a part, the root's part referring to the child's.
constexpr const char* kModel = R"({"type": "ObjectTemplate", "entities": [
  {"id": 1, "name": "Model", "transform": {"position": [0, 1, 2], "rotation": [0, 0, 0], "scale": 2},
   "components": [{"id": 2, "type": "loadertest.Part", "fields": {"partner": 4}}],
   "children": [{"id": 3, "name": "Neck", "components": [{"id": 4, "type": "loadertest.Part", "fields": {"partner": 2}}]}]}]})";

struct LoaderTest : ::testing::Test {
    LoaderTest() {
        engine::TypeRegistry::Register<Part>("loadertest.Part");
        loader.Configure(files);
        files.Add("icons/a.atlas.json", kAtlas);
        files.Add("icons/pixel.png", PixelPng());
        files.Add("models/violin.template.json", kModel);
        Part::journal = &journal;
    }
    ~LoaderTest() override { Part::journal = nullptr; }

    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetLoader& loader = driver.GetWorld().GetService<engine::AssetLoader>();
    engine::Scene* scene = driver.GetWorld().CreateScene("Main");
    std::vector<std::string> journal;
};

} // namespace loadertest
