/*
 * Gives the render tests a ready world with one scene, stepped in fixed frames of 0.25 s, and a
 * device that records draws instead of showing them. A test adds cameras, renderers or its own
 * components to the scene, calls Frame, and reads the records from the device.
 */
#pragma once
// A world on the headless driver with the render service's headless device at hand.
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/particles/Particles.h"
#include "engine/render/Render.h"

#include <memory>
#include <string>

namespace rendertest {

// The members are initialised in the order they are declared, and each one uses those above it, so
// the order must not change.
struct RenderTestWorld {
    engine::HeadlessDriver driver{0.25f};
    engine::World& world = driver.GetWorld();
    engine::Scene* scene = world.CreateScene("Render");
    engine::RenderService& render = world.GetService<engine::RenderService>();
    // The cast is unchecked and relies on the headless driver's render service having a headless
    // device.
    engine::HeadlessGraphicsDevice& device = static_cast<engine::HeadlessGraphicsDevice&>(render.GetDevice());

    RenderTestWorld() { render.SetScreenSize({64, 48}); }

    engine::Camera* AddCamera(const std::string& name, glm::vec3 position = {0.0f, 0.0f, 5.0f}) {
        engine::Entity* e = scene->CreateEntity(name);
        e->GetTransform().localPosition = position;
        auto* camera = e->AddComponent<engine::Camera>();
        camera->SetName(name);
        return camera;
    }

    engine::MeshRenderer* AddRenderer(const std::string& name, engine::Mesh* mesh, engine::Material* material,
                                      glm::vec3 position = {0.0f, 0.0f, 0.0f}) {
        engine::Entity* e = scene->CreateEntity(name);
        e->GetTransform().localPosition = position;
        auto* renderer = e->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetMaterial(material);
        return renderer;
    }

    // The draws of the last frame only.
    void Frame() {
        // Clearing has to come before the step, which makes the new records.
        device.ClearRecords();
        driver.Step();
    }
};

} // namespace rendertest
