/*
 * Lets tests read back the pixels of a rendered frame without a GPU. CaptureWorld installs the
 * painting device in the world's render service, and AddModel creates an entity with a mesh and a
 * material and enters a screen rectangle for it under the entity's name. When a pass draws that
 * mesh, the device looks the name up and fills the rectangle. The geometry is not rasterized, so
 * moving the cube or the camera does not move the painted area. A model shows up in the pixels
 * only after a render that follows AddModel.
 */
#pragma once
// A world whose headless graphics device paints what it is asked to draw: each mesh draw fills the
// screen rectangle given for its renderer with the material's colour (blended by its alpha when
// the material is transparent), over whatever the camera's clear left there.
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace capturetest {

// Entities with the same name share one entry in areas and so paint the same rectangle. A renderer
// without an entry is still recorded by the base class but leaves the pixels alone.
class PaintingDevice final : public engine::HeadlessGraphicsDevice {
public:
    std::map<std::string, engine::RectInt> areas; // by the renderer's entity name

    void DrawMesh(const engine::MeshDraw& draw) override {
        // The base class goes first, because the record read below is the last one it holds after
        // this call.
        HeadlessGraphicsDevice::DrawMesh(draw);
        if (GetDraws().empty() || !IsInPass())
            return;
        const DrawRecord& record = GetDraws().back();
        const auto area = areas.find(record.label);
        glm::ivec2 size{0};
        std::vector<uint8_t>* pixels = TargetPixels(record.target, size);
        if (area == areas.end() || !pixels)
            return;
        const engine::RectInt r = area->second;
        // The rectangle is not clipped, so it must lie wholly inside the target.
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                // Rows follow one another at four bytes a pixel: on a target 40 wide, pixel (8, 8)
                // starts at byte (8 * 40 + 8) * 4 = 1312.
                uint8_t* p =
                    pixels->data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                      static_cast<std::size_t>(x)) *
                                         4;
                const glm::vec4 under = engine::Color32{p[0], p[1], p[2], p[3]}.ToColor();
                // An opaque material covers fully, whatever alpha its colour has.
                const float a = record.blend == engine::BlendMode::Opaque ? 1.0f : record.color.a;
                // Red 0.6 at alpha 0.5 gives 0.3 over black and 0.8 over white. The stored alpha
                // is 1 either way, so coverage can be told only by comparing two renders.
                const glm::vec4 over =
                    glm::vec4(glm::vec3(record.color) * a + glm::vec3(under) * (1.0f - a), 1.0f);
                const engine::Color32 c = engine::Color32::FromColor(over);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
};

// The order of the members matters: world comes from driver, and scene and render come from world.
struct CaptureWorld {
    engine::HeadlessDriver driver{1.0f / 30.0f};
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Stage");
    engine::RenderService& render = world.GetService<engine::RenderService>();
    PaintingDevice* device = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::CreateCube();
    std::vector<std::shared_ptr<engine::Material>> materials;

    CaptureWorld() {
        auto painter = std::make_unique<PaintingDevice>();
        // The raw pointer is taken before the move, which leaves painter empty; the render service
        // then owns the device.
        device = painter.get();
        render.SetDevice(std::move(painter));
        render.SetScreenSize({40, 30});
        engine::Entity* eye = scene->CreateEntity("Main Camera");
        eye->GetTransform().localPosition = {0.0f, 0.0f, 5.0f};
        camera = eye->AddComponent<engine::Camera>();
        camera->SetMainCamera(true);
        camera->SetBackgroundColor({0.19f, 0.30f, 0.47f, 1.0f});
    }

    // A cube drawn into `area` of the screen, in a material of its own.
    engine::Material* AddModel(const std::string& name, engine::RectInt area, glm::vec4 color,
                               engine::BlendMode blend = engine::BlendMode::Opaque) {
        auto material = std::make_shared<engine::Material>(name);
        material->SetShading(engine::Shading::Unlit);
        material->SetColor(color);
        material->SetBlendMode(blend);
        // The renderer is handed a raw pointer, so this list keeps the material alive for as long
        // as the fixture lives.
        materials.push_back(material);
        engine::Entity* e = scene->CreateEntity(name);
        auto* renderer = e->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(cube.get());
        renderer->SetMaterial(material.get());
        // The key has to be the entity's name, since DrawMesh searches by the label of the draw
        // record.
        device->areas[name] = area;
        return material.get();
    }
};

// Compares alpha as well as the three colours. The tolerance is inclusive, so 0 asks for exact
// equality.
inline void ExpectColor(glm::vec4 actual, glm::vec4 expected, float tolerance, const std::string& where) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << where << ", channel " << i;
}

} // namespace capturetest
