/*
 * Reworks triangle meshes in place: one method reverses triangles by the sign of a dot product,
 * the other copies a placed shape onto the end of a growing mesh.
 */
#include "tools/modelgen/MeshWinding.h"

#include <utility>

namespace lf::tools {

void MeshWinding::FaceOutwards(Mesh& m, const Vec3& center) {
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // Swapping two corners reverses the normal; the test suits shapes whose faces all look
        // away from one inner point.
        if (glm::dot(n, (a + b + c) / 3.0f - center) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

void MeshWinding::Append(Mesh& out, const Mesh& shape, const Mat4& place, const Vec2& uv) {
    // Taken before any vertex is added, so the shape's own indices can be shifted past those
    // already there.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    for (size_t i = 0; i < shape.vertices.size(); ++i) {
        out.vertices.push_back(Vec3(place * Vec4(shape.vertices[i], 1)));
        out.normals.push_back(glm::normalize(normalPlace * shape.normals[i]));
        out.uv.push_back(uv);
    }
    for (uint32_t k : shape.indices) out.indices.push_back(base + k);
}

}  // namespace lf::tools
