#pragma once
// Triangles being built for one material of a model: positions, normals, uvs and indices, in the
// recipe's units (centimetres). Parts are made in their own frame and appended with a transform.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace tools {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv);
    void Triangle(uint32_t a, uint32_t b, uint32_t c); // counter-clockwise seen from the front
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d); // a b c d counter-clockwise
    // Adds `other` moved by `transform` (normals by its inverse transpose; a mirroring transform
    // keeps the triangles facing out).
    void Append(const MeshData& other, const glm::mat4& transform);
    bool IsEmpty() const { return indices.empty(); }
    std::size_t VertexCount() const { return positions.size(); }
};

} // namespace tools
