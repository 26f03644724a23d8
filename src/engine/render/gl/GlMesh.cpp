/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer plus an index buffer, and
 * draws them through a vertex array object. Sync has to run before Draw: it compares versions,
 * validates, uploads and records the index count. That count is also the switch for drawing, since
 * Draw does nothing while it is 0. GL objects are created at the first valid mesh and reused for
 * later versions.
 */
#include "engine/render/gl/GlMesh.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"

namespace lf {

namespace {

// All floats, bone indices included, so that one attribute setup with GL_FLOAT serves each field.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float bones[4];
    float weights[4];
};

std::vector<Vertex> Interleave(const Mesh& mesh) {
    std::vector<Vertex> out(mesh.vertexCount());
    // Normals and uvs count only when there is one per vertex; otherwise the up vector and (0, 0)
    // stand in.
    const bool hasNormals = mesh.normals.size() == mesh.vertexCount();
    const bool hasUv = mesh.uv.size() == mesh.vertexCount();
    const bool isSkinned = mesh.isSkinned();
    for (size_t i = 0; i < out.size(); ++i) {
        Vertex& v = out[i];
        const Vec3 p = mesh.vertices[i];
        const Vec3 n = hasNormals ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 t = hasUv ? mesh.uv[i] : Vec2(0);
        // An unskinned vertex puts its full weight on bone 0; a skinned one has these values
        // overwritten below.
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {0, 0, 0, 0}, {1, 0, 0, 0}};
        if (!isSkinned) continue;
        for (int k = 0; k < 4; ++k) {
            v.bones[k] = static_cast<float>(mesh.boneIndices[i][k]);
            v.weights[k] = mesh.boneWeights[i][k];
        }
    }
    return out;
}

// The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex array
// and vertex buffer must both be bound first.
void Attribute(GLuint index, int size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMesh::~GlMesh() { Release(); }

void GlMesh::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    indexCount_ = 0;
}

bool GlMesh::Sync(const Mesh& mesh) {
    // With an unchanged version the last outcome is repeated, including false for a mesh that was
    // rejected after an earlier upload.
    if (vao_ && version_ == mesh.version()) return indexCount_ > 0;
    version_ = mesh.version();
    if (!mesh.Validate().empty() || mesh.indices.empty()) {
        // Old buffers are kept for a later valid version; the zero count keeps Draw from showing
        // their stale contents.
        indexCount_ = 0;
        return false;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
    }
    const std::vector<Vertex> vertices = Interleave(mesh);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, which is why Draw only has to
    // bind that.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(Vertex, position));
    Attribute(1, 3, offsetof(Vertex, normal));
    Attribute(2, 2, offsetof(Vertex, uv));
    Attribute(3, 4, offsetof(Vertex, bones));
    Attribute(4, 4, offsetof(Vertex, weights));
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    isSkinned_ = mesh.isSkinned();
    // Starts again from -1, so a mesh without bone indices does not keep the previous version's
    // maximum.
    maxBoneIndex_ = -1;
    for (const auto& b : mesh.boneIndices) maxBoneIndex_ = std::max({maxBoneIndex_, b.x, b.y, b.z, b.w});
    return true;
}

void GlMesh::Draw() const {
    if (!indexCount_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace lf
