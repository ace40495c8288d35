#include "src/extras/LoopingTiledBackground.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"

namespace Melodex::UI {

const int LoopingTiledBackground::MainTex = engine::ShaderProperty::ToId("_MainTex");

void LoopingTiledBackground::OnCreate() {
    image = GetEntity().GetComponent<engine::Image>();
}

void LoopingTiledBackground::OnUpdate() {
    if (stillWhen && stillWhen->Value()) {
        SetOffset({0.0f, 0.0f});
        return;
    }
    // Game time is a double; the offset is taken in single precision, as materials store it.
    const auto time = static_cast<float>(GetWorld().GetTime().time);
    SetOffset({offsetSpeed.x * time, offsetSpeed.y * time});
}

void LoopingTiledBackground::OnDisable() {
    SetOffset({0.0f, 0.0f});
}

void LoopingTiledBackground::SetOffset(glm::vec2 offset) {
    engine::Image* target = image.Get();
    engine::Material* material = target ? target->GetMaterial() : nullptr;
    if (material)
        material->SetTextureOffset(MainTex, offset);
}

} // namespace Melodex::UI
