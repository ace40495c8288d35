/*
 * Grows an indexed triangle list, keeping normals at unit length, and merges finished parts into
 * it. Vertex returns the index that Triangle and Quad take, so a caller adds vertices first and
 * joins them afterwards. Append copies a whole part in and shifts its indices past the vertices
 * already there.
 */
#include "tools/model_build/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace tools {

uint32_t MeshData::Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    positions.push_back(position);
    const float length = glm::length(normal);
    // A zero normal has no direction to normalise, so it becomes straight up instead of dividing
    // by zero.
    normals.push_back(length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Normals need their own matrix under uneven scale: stretching x by 2 halves a normal's x
    // part, which keeps it perpendicular to the surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * other.normals[i];
        const float length = glm::length(n);
        normals.push_back(length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f));
        uvs.push_back(other.uvs[i]);
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
        if (mirrored)
            Triangle(a, c, b);
        else
            Triangle(a, b, c);
    }
}

} // namespace tools
