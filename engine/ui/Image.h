#pragma once
// A picture in the UI: a sprite (or a plain rectangle of its colour without one) stretched over
// its rect, or nine-sliced by the sprite's borders, which are drawn at 100 / (the sprite's pixels
// per unit * the image's pixelsPerUnitMultiplier) canvas units a sprite pixel: a multiplier of 2
// draws the rounded corners of a box half as large, 0.5 twice as large. A material, when set, is what the image is
// drawn with: its colour multiplies the image's, and without a sprite its main texture ("_MainTex")
// fills the rect, sampled with the material's texture scale and offset (a scrolling, repeating
// background).
//
//   auto* face = button->AddComponent<engine::Image>();
//   face->SetSprite(roundedBox);
//   face->SetType(engine::Image::Type::Sliced);
//   face->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {

template <class T>
class TypeBuilder;

class Image final : public Graphic, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<Image>& t); // its stored fields and entry points (Image.cpp)
    enum class Type { Simple, Sliced };
    static constexpr float kMinPixelsPerUnitMultiplier = 0.01f;

    Sprite* GetSprite() const { return sprite_.Get(); } // nullptr without one (or once it is gone)
    Handle<Sprite> GetSpriteHandle() const { return sprite_; }
    void SetSprite(Handle<Sprite> sprite) { sprite_ = sprite; }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float GetPixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier); // kept above 0.01
    Material* GetMaterial() const { return material_.Get(); } // nullptr: the default UI drawing
    void SetMaterial(Handle<Material> material) { material_ = material; }

    // Layout: the sprite's pixel size is the preferred size.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinSize(int) const override { return 0.0f; }
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int) const override { return -1.0f; }

private:
    friend class UiReflection; // declares the stored fields for scene files
    Handle<Sprite> sprite_;
    Type type_ = Type::Simple;
    float pixelsPerUnitMultiplier_ = 1.0f;
    Handle<Material> material_;
};

} // namespace engine
