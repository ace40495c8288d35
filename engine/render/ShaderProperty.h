#pragma once
// Shader property names as numbers: each distinct name gets one id for the whole run, so that a
// component can resolve "_MainTex" once and use the number on every frame.
//
//   static const int mainTex = engine::ShaderProperty::ToId("_MainTex");
//   material->SetTextureOffset(mainTex, {0.5f, 0.0f});
#include <string>
#include <string_view>

namespace engine {

class ShaderProperty {
public:
    static int ToId(std::string_view name); // the same id for the same name, from 1 up
    static std::string NameOf(int id);      // empty for an unknown id
    static int MainTex();                   // ToId("_MainTex")
};

} // namespace engine
