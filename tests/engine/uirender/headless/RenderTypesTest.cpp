// Cameras, mesh renderers, particle effects and materials authored in files.
#include "engine/uirender/UiRenderFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/particles/Particles.h"
#include "engine/render/RenderTypes.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Loads a scene from JSON text and checks that the authored values reach the live components. The
// types are registered first, then the material is added under the path the scene names, and the
// load ties the two together. Three entities carry good data; the fourth has an unknown enum name,
// which must cost one logged error and not the whole scene.
TEST(RenderTypes, SceneFilesSetCamerasRenderersAndParticles) {
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterParticleTypes();
    uirendertest::Stage s;
    s.files.Add("materials/brass.asset.json", R"({"type": "Material", "fields": {
        "shading": "Lit", "blendMode": "Opaque", "doubleSided": true, "color": [0.8, 0.6, 0.2, 1]}})");
    // Capture starts before the load, because the errors checked at the end are logged while the
    // scene is read.
    engine::LogCapture log;
    auto& scenes = s.world.GetService<engine::SceneManager>();
    scenes.Configure(s.files, s.assets);
    engine::Scene* scene = scenes.LoadSceneNow("scenes/r.scene.json", engine::Json::parse(R"({"entities": [
      {"name": "Camera", "components": [{"type": "Camera", "fields": {
          "fieldOfView": 40, "clearFlags": "Depth", "backgroundColor": [0, 0, 0, 1], "depth": 2, "mainCamera": true,
          "nearClipPlane": 0}}]},
      {"name": "Horn", "components": [{"type": "MeshRenderer", "fields": {"materials": ["materials/brass.asset.json"]}}]},
      {"name": "Notes", "components": [{"type": "ParticleSystem", "fields": {
          "bursts": [{"time": 0, "count": 12}], "startLifetime": {"min": 1, "max": 1.5}, "blend": "Additive",
          "texture": "icons/ui.png", "colorOverLifetimeEnd": [1, 1, 1, 0]}}]},
      {"name": "Bad", "components": [{"type": "Camera", "fields": {"clearFlags": "Skybox"}}]}]})"));
    ASSERT_NE(scene, nullptr);
    auto* camera = scene->FindByPath("Camera")->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40.0f);
    EXPECT_EQ(camera->GetClearFlags(), engine::Camera::ClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->GetDepth(), 2.0f);
    // Only the first camera in the file sets mainCamera, so the lookup must return that same
    // component.
    EXPECT_EQ(engine::Camera::GetMain(s.world), camera);
    // A near plane of 0 from a file is kept from breaking the projection.
    const glm::mat4 projection = camera->GetProjectionMatrix();
    // glm indexes the column first, so these are the two depth terms that depend on the near and
    // far planes.
    EXPECT_TRUE(std::isfinite(projection[2][2]) && std::isfinite(projection[3][2]));
    auto* horn = scene->FindByPath("Horn")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(horn->GetMaterial(), nullptr);
    EXPECT_TRUE(horn->GetMaterial()->IsDoubleSided());
    // Colours are read in r, g, b, a order, so green is the second number, 0.6.
    EXPECT_FLOAT_EQ(horn->GetMaterial()->GetColor().g, 0.6f);
    auto* notes = scene->FindByPath("Notes")->GetComponent<engine::ParticleSystem>();
    ASSERT_EQ(notes->bursts.size(), 1u);
    EXPECT_EQ(notes->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(notes->startLifetime.max, 1.5f);
    EXPECT_EQ(notes->blend, engine::BlendMode::Additive);
    EXPECT_NE(notes->texture.Get(), nullptr);
    // Exactly one error: the near plane of 0 must not log another.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "field 'clearFlags': 'Skybox' is not one of SolidColor, Depth, Nothing"));
}

} // namespace
