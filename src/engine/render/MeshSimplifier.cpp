/*
 * Coarsens a mesh in one pass over its vertices and one over its triangles. Each vertex gets a key
 * from its grid cell, facing and main bone; vertices with equal keys share a cluster, and remap
 * records which cluster each one joined. Clusters become the output vertices in order of first
 * appearance, so a cluster's number is also its output index. The triangles are then rewritten
 * through remap, which must be complete by then.
 */
#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>

namespace lf {

namespace {

// One of six directions: the normal's largest part and its sign.
int FacingOf(const Vec3& n) {
    // Ties go to x, then y. A normal of (0.2, -0.9, 0.1) has axis 1 and a negative part, giving 1
    // * 2 + 1 = 3.
    const Vec3 a = glm::abs(n);
    const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    return axis * 2 + (n[axis] < 0 ? 1 : 0);
}

// Equal weights keep the lowest slot. An unskinned mesh gives 0 for every vertex, so bones then
// split no cluster.
int MainBone(const Mesh& m, size_t v) {
    if (!m.isSkinned()) return 0;
    const Vec4& w = m.boneWeights[v];
    int best = 0;
    for (int i = 1; i < 4; ++i) {
        if (w[i] > w[best]) best = i;
    }
    return m.boneIndices[v][best];
}

struct VertexGroup {
    Vec3 positionSum{0};
    Vec3 normalSum{0};
    int count = 0;
    size_t first = 0;  // the vertex whose uv and bones the cluster keeps
};

// Cell, facing and bone folded into one key.
uint64_t KeyOf(const glm::ivec3& cell, int facing, int bone) {
    // Masking keeps a field from spilling into its neighbour: 12 bits for each cell axis, 3 for
    // the six facings and 16 for the bone, 55 in all.
    const auto part = [](int v, int bits) { return static_cast<uint64_t>(v) & ((uint64_t{1} << bits) - 1); };
    return part(cell.x, 12) | part(cell.y, 12) << 12 | part(cell.z, 12) << 24 | part(facing, 3) << 36 |
           part(bone, 16) << 39;
}

}  // namespace

MeshSimplifier::Result MeshSimplifier::Cluster(const Mesh& mesh, int cellsAcross) {
    Result result{std::make_shared<Mesh>(), 0};
    Mesh& out = *result.mesh;
    out.name = mesh.name + " (coarse)";
    out.bindposes = mesh.bindposes;
    if (mesh.vertices.empty()) return result;
    // The box is measured afresh from the vertices, on a scratch mesh because the source is const.
    Mesh box;
    box.vertices = mesh.vertices;
    box.RecalculateBounds();
    const Vec3 lo = box.bounds.min();
    const float side = 2 * std::max({box.bounds.extents.x, box.bounds.extents.y, box.bounds.extents.z});
    // The cap of 4000 keeps cell numbers within KeyOf's 12 bits (up to 4095). When all vertices
    // coincide the side is 0, and a cell of 1 avoids dividing by it.
    const float cell = side > 0 ? side / static_cast<float>(std::clamp(cellsAcross, 1, 4000)) : 1;
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();

    std::unordered_map<uint64_t, uint32_t> clusterOf;
    std::vector<VertexGroup> clusters;
    std::vector<uint32_t> remap(mesh.vertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        // Subtracting the low corner makes cell numbers start at 0. With a side of 2 and 4 cells,
        // a cell is 0.5 wide and a vertex on the far face lands in cell 4, one past the last full
        // cell.
        const glm::ivec3 c(glm::floor((mesh.vertices[v] - lo) / cell));
        const int facing = hasNormals ? FacingOf(mesh.normals[v]) : 0;
        const auto [it, isNew] = clusterOf.try_emplace(KeyOf(c, facing, MainBone(mesh, v)),
                                                       static_cast<uint32_t>(clusters.size()));
        if (isNew) clusters.push_back({Vec3(0), Vec3(0), 0, v});
        auto& k = clusters[it->second];
        k.positionSum += mesh.vertices[v];
        if (hasNormals) k.normalSum += mesh.normals[v];
        ++k.count;
        remap[v] = it->second;
    }
    for (const auto& k : clusters) {
        out.vertices.push_back(k.positionSum / static_cast<float>(k.count));
        if (hasNormals) {
            const float len = glm::length(k.normalSum);
            // Normals in a cluster share a facing and cannot cancel out, so the sum is near zero
            // only when they are themselves.
            out.normals.push_back(len > 1e-6f ? k.normalSum / len : mesh.normals[k.first]);
        }
        if (hasUv) out.uv.push_back(mesh.uv[k.first]);
        if (mesh.isSkinned()) {
            out.boneIndices.push_back(mesh.boneIndices[k.first]);
            out.boneWeights.push_back(mesh.boneWeights[k.first]);
        }
    }
    // Needs a pass of its own, since a mean is known only once its whole cluster has been summed.
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        result.error = std::max(result.error, glm::distance(mesh.vertices[v], out.vertices[remap[v]]));
    }
    // Collapsed triangles go, and so do copies of one another (the same
    // corners in the same turn, so front and back of a sheet both stay).
    std::set<std::array<uint32_t, 3>> seen;
    const auto n = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // Checked before remap is read, which has one entry per source vertex.
        if (mesh.indices[t] >= n || mesh.indices[t + 1] >= n || mesh.indices[t + 2] >= n) continue;
        std::array<uint32_t, 3> tri{remap[mesh.indices[t]], remap[mesh.indices[t + 1]], remap[mesh.indices[t + 2]]};
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) continue;
        // Turning the smallest index to the front keeps the winding: (7, 2, 5) and (5, 7, 2) both
        // become (2, 5, 7), while the reverse side (7, 5, 2) becomes (2, 7, 5) and stays.
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        if (!seen.insert(tri).second) continue;
        out.indices.insert(out.indices.end(), tri.begin(), tri.end());
    }
    out.RecalculateBounds();
    out.MarkChanged();
    return result;
}

}  // namespace lf
