#pragma once
#include <cstdint>

#include "engine/render/gl/GlApi.h"

namespace lf {

class Mesh;

// A mesh's arrays in GPU buffers, re-uploaded when the mesh's version moves.
// Attributes: 0 position, 1 normal, 2 uv, 3 bone indices, 4 bone weights.
class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // False (and nothing drawn later) when the mesh's arrays disagree.
    bool Sync(const Mesh& mesh);
    void Draw() const;
    bool isSkinned() const { return isSkinned_; }
    GLsizei indexCount() const { return indexCount_; }
    // The highest bone a vertex names; a skin with fewer bones cannot drive it.
    int maxBoneIndex() const { return maxBoneIndex_; }

private:
    void Release();

    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    uint64_t version_ = ~uint64_t(0);
    bool isSkinned_ = false;
    int maxBoneIndex_ = -1;
};

}  // namespace lf
