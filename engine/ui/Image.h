#pragma once
// A picture in the UI: a sprite (or a plain rectangle of its colour without one) stretched over
// its rect, or nine-sliced by the sprite's borders.
//
//   auto* face = button->AddComponent<engine::Image>();
//   face->SetSprite(roundedBox);
//   face->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced };

    Sprite* GetSprite() const { return sprite_.Get(); } // nullptr without one (or once it is gone)
    Handle<Sprite> GetSpriteHandle() const { return sprite_; }
    void SetSprite(Handle<Sprite> sprite) { sprite_ = sprite; }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }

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
};

} // namespace engine
