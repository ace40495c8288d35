#pragma once
// Textured, coloured quads drawn in one call: UI images and text glyphs, nine-sliced frames,
// particle billboards. A batch has one texture, one blend mode, one transform from its vertex
// positions to clip space and an optional clip rectangle (pixels of the target); batches are
// drawn in the order they are given, so draw order (canvas sorting, back-to-front particles) is
// the caller's.
//
//   engine::SpriteBatch batch;
//   batch.texture = atlasTexture;
//   batch.transform = engine::SpriteBatch::PixelTransform(screenSize);  // pixels, origin lower left
//   batch.AddRect({10, 10}, {110, 60}, {0, 0, 1, 1}, {1, 1, 1, 1});
//   batch.AddNineSlice({200, 10}, {400, 90}, uvRect, {12, 12, 12, 12}, uvBorder, color);
//   device.DrawSprites(batch);
#include "engine/render/GraphicsTypes.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    friend bool operator==(const SpriteVertex&, const SpriteVertex&) = default;
};

class SpriteBatch {
public:
    TextureId texture; // empty: plain white
    BlendMode blend = BlendMode::Alpha;
    glm::mat4 transform{1.0f};   // vertex positions to clip space
    bool depthTest = false;      // tested against the depth buffer, never written
    std::optional<RectInt> clip; // scissor, pixels of the target
    int sortingOrder = 0;        // the caller's order key, carried for reports
    // The texture's alpha is a signed distance field (0.5 on the outline, as a FontAtlas makes
    // them): coverage is drawn from it with an edge about a pixel wide, whatever the scale.
    bool distanceField = false;

    void Clear() { vertices_.clear(); } // keeps the storage
    bool IsEmpty() const { return vertices_.empty(); }
    int GetQuadCount() const { return static_cast<int>(vertices_.size() / 4); }
    const std::vector<SpriteVertex>& GetVertices() const { return vertices_; }
    void Reserve(int quads) { vertices_.reserve(static_cast<std::size_t>(quads) * 4); }

    // A quad from four corners in order lower-left, lower-right, upper-right, upper-left.
    // uvRect is (u0, v0, u1, v1): u0, v0 at the lower-left corner.
    void AddQuad(const glm::vec3& ll, const glm::vec3& lr, const glm::vec3& ur, const glm::vec3& ul,
                 glm::vec4 uvRect, glm::vec4 color);
    // An axis-aligned rectangle at z = 0.
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 uvRect, glm::vec4 color);
    // Nine quads: corners keep their size, edges stretch one way, the centre both ways. border is
    // (left, bottom, right, top) in position units, uvBorder the same edges in uv units. Borders
    // wider than the rectangle shrink in proportion; cells of no area are left out.
    void AddNineSlice(glm::vec2 min, glm::vec2 max, glm::vec4 uvRect, glm::vec4 border, glm::vec4 uvBorder,
                      glm::vec4 color);
    // A camera-facing square of side `size` around `center`, spun by `rotation` radians.
    void AddBillboard(const glm::vec3& center, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                      float size, float rotation, glm::vec4 uvRect, glm::vec4 color);

    // Maps pixels of a target of `size` (origin lower left, y upwards) to clip space.
    static glm::mat4 PixelTransform(glm::ivec2 size);

    // The same settings and quads (a NaN anywhere makes two batches differ).
    friend bool operator==(const SpriteBatch&, const SpriteBatch&) = default;

private:
    SpriteVertex* AppendQuad(); // four more vertices, to be written

    std::vector<SpriteVertex> vertices_;
};

} // namespace engine
