#pragma once
// How a surface looks: lit or unlit shading, a colour, blending, and textures by shader property
// with an offset and a scale each (sampled at uv * scale + offset). "_MainTex" is the texture the
// built-in shaders sample. A material is shared: every renderer (or UI image) that uses it sees a
// change at once, so an object that scrolls its texture carries a material of its own.
//
//   auto material = std::make_shared<engine::Material>("Background");
//   material->SetMainTexture(tile);
//   material->SetTextureOffset("_MainTex", {0.1f * time, 0.0f});
//
// In a file (see RenderTypes.h), the main texture is named by path:
//
//   {"type": "Material", "fields": {"shading": "Unlit", "blendMode": "Alpha",
//    "mainTexture": "icons/ui_background.png", "mainTextureScale": [4, 7], "repeatMainTexture": true}}
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/render/GraphicsTypes.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

class Material final : public DataAsset {
public:
    static void Reflect(TypeBuilder<Material>& t); // its stored fields and entry points (Material.cpp)
    explicit Material(std::string name = {}) : DataAsset(std::move(name)) {}

    Shading GetShading() const { return shading_; }
    void SetShading(Shading shading) { shading_ = shading; }
    BlendMode GetBlendMode() const { return blend_; }
    void SetBlendMode(BlendMode blend) { blend_ = blend; }
    bool IsDoubleSided() const { return doubleSided_; } // false: back faces are not drawn
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
    glm::vec4 GetColor() const { return color_; } // multiplies the main texture
    void SetColor(glm::vec4 color) { color_ = color; }

    // Textures by property id (ShaderProperty::ToId) or name; a property is made on first use.
    void SetTexture(int property, Handle<Texture> texture);
    void SetTexture(std::string_view property, Handle<Texture> texture);
    Texture* GetTexture(int property) const; // nullptr when unset or gone
    Texture* GetTexture(std::string_view property) const;
    void SetTextureOffset(int property, glm::vec2 offset);
    void SetTextureOffset(std::string_view property, glm::vec2 offset);
    glm::vec2 GetTextureOffset(int property) const; // (0, 0) for an unknown property
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(int property, glm::vec2 scale);
    void SetTextureScale(std::string_view property, glm::vec2 scale);
    glm::vec2 GetTextureScale(int property) const; // (1, 1) for an unknown property
    glm::vec2 GetTextureScale(std::string_view property) const;
    bool HasTexture(int property) const; // whether the property was ever set

    // "_MainTex"
    Texture* GetMainTexture() const;
    void SetMainTexture(Handle<Texture> texture);
    glm::vec4 GetMainTextureScaleOffset() const; // (scale.x, scale.y, offset.x, offset.y)

    void OnAfterLoad() override; // the stored main texture fields become the "_MainTex" property

private:
    friend class RenderReflection; // declares the stored fields for files
    struct Slot {
        int property;
        Handle<Texture> texture;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
    };
    Slot& SlotFor(int property);
    const Slot* FindSlot(int property) const;

    Shading shading_ = Shading::Lit;
    BlendMode blend_ = BlendMode::Opaque;
    bool doubleSided_ = false;
    glm::vec4 color_{1.0f};
    std::vector<Slot> slots_;
    // As read from a file, until OnAfterLoad applies them.
    Handle<Texture> storedMainTexture_;
    glm::vec2 storedMainOffset_{0.0f};
    glm::vec2 storedMainScale_{1.0f};
    bool repeatMainTexture_ = false; // sets the texture's wrap mode to Repeat (a tiled background)
};

} // namespace engine
