#include "engine/render/SpriteBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The four vertices of a quad, written field by field in place. A vertex (or a corner) built
// whole in memory from smaller stores and then read back with wider loads stalls the processor,
// which cannot forward those stores: on every vertex, that was most of the cost of a frame's UI.
// Corners and colours come by value, so that they stay in registers once this is inlined.
inline void WriteQuad(SpriteVertex* v, glm::vec3 ll, glm::vec3 lr, glm::vec3 ur, glm::vec3 ul, glm::vec4 uv,
                      glm::vec4 color) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
    v[0].position = ll;
    v[0].uv = {u0, v0};
    v[1].position = lr;
    v[1].uv = {u1, v0};
    v[2].position = ur;
    v[2].uv = {u1, v1};
    v[3].position = ul;
    v[3].uv = {u0, v1};
    for (int i = 0; i < 4; ++i)
        v[i].color = color;
}
} // namespace

SpriteVertex* SpriteBatch::AppendQuad() {
    const std::size_t first = vertices_.size();
    vertices_.resize(first + 4);
    return vertices_.data() + first;
}

void SpriteBatch::AddQuad(const glm::vec3& ll, const glm::vec3& lr, const glm::vec3& ur, const glm::vec3& ul,
                          glm::vec4 uv, glm::vec4 color) {
    WriteQuad(AppendQuad(), ll, lr, ur, ul, uv, color);
}

void SpriteBatch::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 uvRect, glm::vec4 color) {
    WriteQuad(AppendQuad(), {min.x, min.y, 0.0f}, {max.x, min.y, 0.0f}, {max.x, max.y, 0.0f},
              {min.x, max.y, 0.0f}, uvRect, color);
}

void SpriteBatch::AddNineSlice(glm::vec2 min, glm::vec2 max, glm::vec4 uvRect, glm::vec4 border,
                               glm::vec4 uvBorder, glm::vec4 color) {
    const glm::vec2 size = max - min;
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // Borders that do not fit shrink together, keeping their proportions (a pill narrower than its
    // two rounded ends still draws both ends, just smaller).
    const float horizontal = border.x + border.z;
    const float vertical = border.y + border.w;
    const float sx = horizontal > size.x ? size.x / horizontal : 1.0f;
    const float sy = vertical > size.y ? size.y / vertical : 1.0f;
    const float xs[4] = {min.x, min.x + border.x * sx, max.x - border.z * sx, max.x};
    const float ys[4] = {min.y, min.y + border.y * sy, max.y - border.w * sy, max.y};
    const float us[4] = {uvRect.x, uvRect.x + uvBorder.x, uvRect.z - uvBorder.z, uvRect.z};
    const float vs[4] = {uvRect.y, uvRect.y + uvBorder.y, uvRect.w - uvBorder.w, uvRect.w};
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] - ys[row] <= 0.0f)
            continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0.0f)
                continue;
            AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                    {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
        }
    }
}

void SpriteBatch::AddBillboard(const glm::vec3& center, const glm::vec3& cameraRight,
                               const glm::vec3& cameraUp, float size, float rotation, glm::vec4 uvRect,
                               glm::vec4 color) {
    const float half = size * 0.5f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    const glm::vec3 right = (cameraRight * c + cameraUp * s) * half;
    const glm::vec3 up = (cameraUp * c - cameraRight * s) * half;
    WriteQuad(AppendQuad(), center - right - up, center + right - up, center + right + up,
              center - right + up, uvRect, color);
}

glm::mat4 SpriteBatch::PixelTransform(glm::ivec2 size) {
    return glm::ortho(0.0f, static_cast<float>(std::max(size.x, 1)), 0.0f,
                      static_cast<float>(std::max(size.y, 1)), -1.0f, 1.0f);
}

} // namespace engine
