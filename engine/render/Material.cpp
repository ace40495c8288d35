/*
 * Stores a texture, an offset and a scale per shader property in slots_, a list searched from the
 * front. Setters go through SlotFor, which adds a missing slot; getters go through FindSlot and
 * fall back to defaults without adding one. Overloads that take a name turn it into an id first.
 * Main texture settings are loaded into separate stored fields, which OnAfterLoad copies into the
 * slot, so it has to run once those fields are filled.
 */
#include "engine/render/Material.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderEnumNames.h"

#include "engine/render/ShaderProperty.h"

namespace engine {

// The reference is good only until the next slot is added, since push_back may move the list.
Material::Slot& Material::SlotFor(int property) {
    for (Slot& s : slots_)
        if (s.property == property)
            return s;
    slots_.push_back({property, {}});
    return slots_.back();
}

const Material::Slot* Material::FindSlot(int property) const {
    for (const Slot& s : slots_)
        if (s.property == property)
            return &s;
    return nullptr;
}

void Material::SetTexture(int property, Handle<Texture> texture) {
    SlotFor(property).texture = texture;
}
void Material::SetTexture(std::string_view property, Handle<Texture> texture) {
    SetTexture(ShaderProperty::ToId(property), texture);
}

Texture* Material::GetTexture(int property) const {
    const Slot* s = FindSlot(property);
    return s ? s->texture.Get() : nullptr;
}
Texture* Material::GetTexture(std::string_view property) const {
    return GetTexture(ShaderProperty::ToId(property));
}

void Material::SetTextureOffset(int property, glm::vec2 offset) {
    SlotFor(property).offset = offset;
}
void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    SetTextureOffset(ShaderProperty::ToId(property), offset);
}

glm::vec2 Material::GetTextureOffset(int property) const {
    const Slot* s = FindSlot(property);
    return s ? s->offset : glm::vec2(0.0f);
}
glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    return GetTextureOffset(ShaderProperty::ToId(property));
}

void Material::SetTextureScale(int property, glm::vec2 scale) {
    SlotFor(property).scale = scale;
}
void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
    SetTextureScale(ShaderProperty::ToId(property), scale);
}

glm::vec2 Material::GetTextureScale(int property) const {
    const Slot* s = FindSlot(property);
    return s ? s->scale : glm::vec2(1.0f);
}
glm::vec2 Material::GetTextureScale(std::string_view property) const {
    return GetTextureScale(ShaderProperty::ToId(property));
}

// True once a setter has touched the property, even if just its scale was set or the texture
// handle is empty.
bool Material::HasTexture(int property) const {
    return FindSlot(property) != nullptr;
}

Texture* Material::GetMainTexture() const {
    return GetTexture(ShaderProperty::MainTex());
}
void Material::SetMainTexture(Handle<Texture> texture) {
    SetTexture(ShaderProperty::MainTex(), texture);
}

// Packed as MeshDraw::textureScaleOffset expects, uv * xy + zw: scale (2, 2) with offset (0.5, 0)
// takes uv (0.25, 1) to (1, 2).
glm::vec4 Material::GetMainTextureScaleOffset() const {
    const Slot* s = FindSlot(ShaderProperty::MainTex());
    return s ? glm::vec4(s->scale, s->offset) : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
}

void Material::OnAfterLoad() {
    // One setting that differs from its default is enough to go on: a scale of (2, 2) without a
    // texture still makes the slot.
    if (!storedMainTexture_ && storedMainOffset_ == glm::vec2(0.0f) && storedMainScale_ == glm::vec2(1.0f))
        return; // the file names no main texture settings
    const int main = ShaderProperty::MainTex();
    SetTexture(main, storedMainTexture_);
    SetTextureOffset(main, storedMainOffset_);
    SetTextureScale(main, storedMainScale_);
    // The wrap mode is set on the texture, not on this material, so other users of the same
    // texture see it repeat too.
    if (repeatMainTexture_ && storedMainTexture_)
        storedMainTexture_->SetWrapMode(TextureWrap::Repeat);
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("shading", &Material::shading_);
    t.Field("blendMode", &Material::blend_);
    t.Field("doubleSided", &Material::doubleSided_);
    t.Field("color", &Material::color_);
    t.Field("mainTexture", &Material::storedMainTexture_);
    t.Field("mainTextureOffset", &Material::storedMainOffset_);
    t.Field("mainTextureScale", &Material::storedMainScale_);
    t.Field("repeatMainTexture", &Material::repeatMainTexture_);
}

} // namespace engine
