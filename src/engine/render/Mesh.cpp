/*
 * Derives bounds and normals from a mesh's arrays and checks that the arrays and coarser levels
 * fit together. The recalculations leave the version alone, so MarkChanged has to follow before a
 * renderer can notice them. ValidateLevels runs Validate on the level meshes, not on this mesh
 * itself.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace lf {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box of an off-centre
    // mesh to the origin.
    Vec3 lo = vertices.front(), hi = vertices.front();
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    // Leaves out an incomplete last triangle, and the test below skips indices past the vertices,
    // so unvalidated arrays can't cause a read out of range.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: the cross product's length weights by area.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex without faces, or whose faces cancel out, has a zero sum; it gets the up vector
        // instead of a division by zero.
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
}

std::string Mesh::Validate() const {
    const size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) return "normals and vertices differ in count";
    if (!uv.empty() && uv.size() != n) return "uv and vertices differ in count";
    if (indices.size() % 3 != 0) return "indices are not whole triangles";
    for (uint32_t i : indices) {
        if (i >= n) return "index " + std::to_string(i) + " is past the last vertex";
    }
    // Once these two agree, comparing one of them with the vertex count covers both.
    if (boneWeights.size() != boneIndices.size()) return "bone weights and bone indices differ in count";
    if (!boneWeights.empty() && boneWeights.size() != n) return "bone weights and vertices differ in count";
    for (size_t i = 0; i < boneIndices.size(); ++i) {
        const glm::ivec4& b = boneIndices[i];
        if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0) return "negative bone index at vertex " + std::to_string(i);
    }
    return {};
}

std::string Mesh::ValidateLevels() const {
    float previous = INFINITY;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const std::string at = "level " + std::to_string(i + 1) + ": ";
        if (!level.mesh) return at + "no mesh";
        // The negations turn away NaN as well. Sizes 0.5 then 0.2 pass, while 0.2 then 0.2 fail
        // because the fall must be strict.
        if (!(level.screenSize > 0) || !(level.screenSize < previous)) {
            return at + "screen sizes must be above 0 and fall from level to level";
        }
        if (level.mesh->isSkinned() != isSkinned()) return at + "skinned unlike the mesh it stands for";
        if (std::string fault = level.mesh->Validate(); !fault.empty()) return at + fault;
        previous = level.screenSize;
    }
    return {};
}

}  // namespace lf
