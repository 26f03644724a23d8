#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"

namespace lf {

// Triangles with per-vertex normals and texture coordinates, and optionally
// up to four bone influences per vertex for skinning. Front faces wind so
// that cross(b - a, c - a) points out of the surface (clockwise seen from
// outside in this left-handed space).
class Mesh {
public:
    // A coarser copy of the mesh for items small on screen: it serves items
    // whose largest extent covers less than `screenSize` of the screen height
    // (LevelOfDetail measures that).
    struct Level {
        std::shared_ptr<Mesh> mesh;
        float screenSize = 0;
    };

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<glm::ivec4> boneIndices;
    std::vector<Vec4> boneWeights;  // each vertex's weights sum to 1
    // Per bone, from the mesh's space to the bone's at the pose the mesh was
    // modelled in (a model file's inverse bind matrices). Empty: the skinned
    // renderer takes its bones' pose when it wakes as that pose.
    std::vector<Mat4> bindposes;
    Bounds bounds;
    // Coarser copies, finest first, each for smaller items than the one
    // before. Empty: the mesh is drawn as it is at every size.
    std::vector<Level> levels;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool isSkinned() const { return !boneWeights.empty(); }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its faces.
    void RecalculateNormals();
    // Empty when the arrays agree with each other; otherwise what is wrong.
    std::string Validate() const;
    // Empty when every level is a sound mesh, skinned as this one is, for
    // smaller items than the one before; otherwise what is wrong.
    std::string ValidateLevels() const;
    // Bumped after every change made through MarkChanged so a renderer that
    // uploaded the arrays knows to upload them again.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

private:
    uint64_t version_ = 0;
};

}  // namespace lf
