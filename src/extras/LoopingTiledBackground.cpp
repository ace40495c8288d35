/*
 * Rewrites the scale and offset of a material's texture on each update, from the rect's size and
 * the game time. Both go through the image's material, and are skipped while there is none.
 */
#include "src/extras/LoopingTiledBackground.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/ui/RectTransform.h"

namespace Melodex::UI {

const int LoopingTiledBackground::MainTex = engine::ShaderProperty::ToId("_MainTex");

void LoopingTiledBackground::OnCreate() {
    image = GetEntity().GetComponent<engine::Image>();
}

void LoopingTiledBackground::OnUpdate() {
    // Comes before the early return below, so the tiles follow a resized rect even while the
    // pattern stands still.
    FitTiles();
    if (stillWhen && stillWhen->Value()) {
        SetOffset({0.0f, 0.0f});
        return;
    }
    // Game time is a double; the offset is taken in single precision, as materials store it.
    const auto time = static_cast<float>(GetWorld().GetTime().time);
    // Computed from total time, not accumulated: a speed of 0.1 gives 3.0 at 30 seconds.
    SetOffset({offsetSpeed.x * time, offsetSpeed.y * time});
}

void LoopingTiledBackground::OnDisable() {
    SetOffset({0.0f, 0.0f});
}

void LoopingTiledBackground::FitTiles() {
    // Written as a negation so that NaN sizes are turned away too.
    if (!(tileSize.x > 0.0f && tileSize.y > 0.0f))
        return;
    engine::Image* target = image.Get();
    engine::Material* material = target ? target->GetMaterial() : nullptr;
    const engine::RectTransform* rect = target ? target->GetEntity().GetComponent<engine::RectTransform>() : nullptr;
    if (!material || !rect)
        return;
    const glm::vec2 size = rect->GetSize();
    // A 1920 by 1080 rect with 240-unit tiles gets a scale of 8 by 4.5.
    if (size.x > 0.0f && size.y > 0.0f)
        material->SetTextureScale(MainTex, size / tileSize);
}

void LoopingTiledBackground::SetOffset(glm::vec2 offset) {
    engine::Image* target = image.Get();
    engine::Material* material = target ? target->GetMaterial() : nullptr;
    if (material)
        material->SetTextureOffset(MainTex, offset);
}

} // namespace Melodex::UI
