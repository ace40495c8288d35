#pragma once
// A repeating pattern drifting across a UI image: every frame the offset of the "_MainTex"
// texture of the image's material is offsetSpeed times the game time, without wrapping (the
// texture repeats because it is sampled as a tile). The offset lives on the material, so every
// image sharing it scrolls along: the background's image carries a material of its own. While
// `stillWhen` (the "Reduce motion" setting) is on, the offset stays at (0, 0): the background
// stands still, and frames that change nothing else draw nothing. With a tile size, the image may
// be stretched over a screen of any shape: the texture's scale follows the rect's size, so that one
// repeat of the pattern covers tileSize canvas units however wide or tall the screen is.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "src/shared_state/BoolVariable.h"

#include <glm/vec2.hpp>

namespace Melodex::UI {

class LoopingTiledBackground : public engine::Component {
public:
    glm::vec2 offsetSpeed{0.0f};         // texture units per second
    engine::Handle<engine::Image> image; // found on creation, on its own scene object
    engine::Handle<BoolVariable> stillWhen; // optional: while it is true, no drift
    glm::vec2 tileSize{0.0f}; // canvas units of one repeat; 0 (or less): the material's own scale

    static const int MainTex; // the shader property "_MainTex", resolved once

    static void Reflect(engine::TypeBuilder<LoopingTiledBackground>& t) {
        t.Field("offsetSpeed", &LoopingTiledBackground::offsetSpeed);
        t.Field("stillWhen", &LoopingTiledBackground::stillWhen);
        t.Field("tileSize", &LoopingTiledBackground::tileSize);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override; // the offset goes back to (0, 0)

private:
    void SetOffset(glm::vec2 offset);
    void FitTiles(); // the texture's scale from the rect's size and the tile size
};

} // namespace Melodex::UI
