#pragma once
// The values that pass between the renderer and a graphics device: typed resource ids, pixel
// rectangles, blend modes and the descriptions of textures, meshes, passes and draws.
//
// Ids are slot plus generation packed in 32 bits (slot in the low 16, counted from 1, so that a
// zeroed id is empty); a destroyed resource's id is stale and every device call ignores it.
// Pixel rows are stored bottom row first, as the GPU reads them: row 0 is v = 0.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

struct TextureId {
    uint32_t value = 0;
    bool IsEmpty() const { return value == 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

struct RenderTargetId {
    uint32_t value = 0;
    bool IsEmpty() const { return value == 0; }
    friend bool operator==(RenderTargetId, RenderTargetId) = default;
};

struct MeshId {
    uint32_t value = 0;
    bool IsEmpty() const { return value == 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

// A rectangle of whole pixels: lower-left corner and size, y upwards.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    RectInt Intersect(const RectInt& other) const; // empty (0 size) when they do not overlap
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Nearest, Linear };
enum class BlendMode { Opaque, Alpha, Additive };
enum class Shading { Lit, Unlit };

struct TextureDesc {
    int width = 0;
    int height = 0;
    const uint8_t* pixels =
        nullptr; // width * height * 4 bytes RGBA8, bottom row first; nullptr: transparent black
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Linear;
    std::string_view label; // for reports
};

struct MeshDesc {
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals; // empty or one per position
    std::span<const glm::vec2> uvs;     // empty or one per position
    std::span<const uint32_t> indices;  // triangles, each index below the position count
    std::string_view label;
};

// The key light, the ambient term and the rim that the lit shading adds up:
//   base * (ambient + keyColor * max(n.l, 0)) + keyColor * specular + rimColor * (1 - n.v)^rimPower
struct Lighting {
    glm::vec3 keyDirection{-0.4f, -0.8f, -0.45f}; // where the key light travels, world space
    glm::vec3 keyColor{0.95f, 0.92f, 0.86f};
    glm::vec3 ambientColor{0.38f, 0.40f, 0.45f};
    glm::vec3 rimColor{0.35f, 0.38f, 0.45f};
    float rimPower = 3.0f;
    float specularStrength = 0.25f;
    float specularPower = 32.0f;
    friend bool operator==(const Lighting&, const Lighting&) = default;
};

// One pass: a target (empty: the screen), the viewport in it, what is cleared, and the camera
// that the pass's mesh draws are seen through.
struct PassDesc {
    RenderTargetId target;
    RectInt viewport;
    bool clearColor = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearDepth = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Lighting lighting;
    // Smooth polygon edges: a pass onto the screen may draw into a multisampled copy of it (see
    // GlGraphicsDevice::SetScreenMultisampling); ignored for a render target.
    bool multisample = false;
    std::string_view label;
    friend bool operator==(const PassDesc&, const PassDesc&) = default;
};

// One range of a mesh's triangles with one material's settings.
struct MeshDraw {
    MeshId mesh;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::mat4 model{1.0f};
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    glm::vec4 color{1.0f};
    TextureId texture;                                    // empty: plain white
    glm::vec4 textureScaleOffset{1.0f, 1.0f, 0.0f, 0.0f}; // uv * xy + zw
    std::string_view label;
    friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

} // namespace engine
