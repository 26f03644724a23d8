/*
 * Deforms a mesh by its bones on the CPU and measures the result. Awake settles the mesh and the
 * bind poses, building a tube through the bones if no mesh is set; SkinMatrices compares the
 * bones' present pose with the bind pose, BakeMesh blends those matrices per vertex, and bounds
 * boxes the baked mesh. bindposes_ runs parallel to bones, so a change to the bones calls for a
 * new bind.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshBuilder.h"

namespace lf {

void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) {
    v("mesh", mesh_);
    v("bones", bones);
    v("rootBone", rootBone);
    v("tubeRadius", tubeRadius);
    v("tubeSides", tubeSides);
    v("tubeTaper", tubeTaper);
    if (tubeRadius < 0) v.Reject("tubeRadius", "must be 0 (no tube) or above");
    if (tubeTaper < 0) v.Reject("tubeTaper", "must be 0 (a point at the tip) or above");
    if (tubeSides < 3 || tubeSides > MeshBuilder::kMaxSegments) v.Reject("tubeSides", "must be 3..256");
    Renderer::VisitFields(v);
}

void SkinnedMeshRenderer::Awake() {
    if (!mesh_ && tubeRadius > 0) BuildTube();
    // A mesh whose bind pose count differs from the bone count can't be matched bone for bone and
    // falls back to the current pose.
    if (mesh_ && !mesh_->bindposes.empty() && mesh_->bindposes.size() == bones.size()) {
        // A modelled skin knows its own bind pose: the bones may already
        // stand in any pose when the renderer wakes.
        bindposes_ = mesh_->bindposes;
        return;
    }
    BindCurrentPose();
}

// Bone positions are taken into this renderer's local space, and missing bones are skipped. A
// tubeRadius of 0.02 with a taper of 0.5 ends at 0.01.
void SkinnedMeshRenderer::BuildTube() {
    std::vector<Vec3> path;
    for (auto& b : bones) {
        if (b) path.push_back(transform().InverseTransformPoint(b->position()));
    }
    auto tube = MeshBuilder::Tube(path, tubeRadius, tubeSides, tubeRadius * tubeTaper);
    tube->name = name() + " tube";
    SetMesh(std::move(tube));
}

void SkinnedMeshRenderer::BindCurrentPose() {
    const Mat4 rendererToWorld = transform().localToWorldMatrix();
    bindposes_.assign(bones.size(), Mat4(1));
    for (size_t i = 0; i < bones.size(); ++i) {
        // Takes a point from the renderer's local space to the bone's, as both stand now.
        if (Transform* b = bones[i].get()) bindposes_[i] = b->worldToLocalMatrix() * rendererToWorld;
    }
}

std::vector<Mat4> SkinnedMeshRenderer::SkinMatrices() const {
    const Mat4 worldToRenderer = transform().worldToLocalMatrix();
    std::vector<Mat4> out(bones.size(), Mat4(1));
    for (size_t i = 0; i < bones.size() && i < bindposes_.size(); ++i) {
        // Read from right to left: renderer space to bone space at binding, out to the world by
        // the bone's present pose, back to renderer space. Right after BindCurrentPose these
        // cancel out to identity; a bone since moved by 1 along the renderer's x gives a shift of
        // 1.
        if (Transform* b = bones[i].get()) out[i] = worldToRenderer * b->localToWorldMatrix() * bindposes_[i];
    }
    return out;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // Clears the target first, so it must not be the source mesh itself. Without a mesh it stays
    // empty.
    out = Mesh();
    if (!mesh_) return;
    const Mesh& src = *mesh_;
    out.name = src.name;
    out.uv = src.uv;
    out.indices = src.indices;
    out.vertices = src.vertices;
    out.normals = src.normals;
    const std::vector<Mat4> skin = SkinMatrices();
    for (size_t v = 0; v < src.vertices.size() && v < src.boneWeights.size(); ++v) {
        Mat4 m(0);
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = src.boneWeights[v][k];
            const int bone = src.boneIndices[v][k];
            if (w <= 0 || bone < 0 || static_cast<size_t>(bone) >= skin.size()) continue;
            m += skin[static_cast<size_t>(bone)] * w;
            total += w;
        }
        if (total <= 0) continue;  // no live influence: the vertex stays as modelled
        // Skipped influences would shrink the vertex towards the origin. With only weights 0.5 and
        // 0.25 left, total is 0.75 and the division makes them 2/3 and 1/3.
        m /= total;
        out.vertices[v] = Vec3(m * Vec4(src.vertices[v], 1));
        if (v < out.normals.size()) {
            // The 0 as fourth component keeps the bones' translation out of the normal.
            const Vec3 n(m * Vec4(src.normals[v], 0));
            out.normals[v] = glm::length(n) > 0 ? glm::normalize(n) : src.normals[v];
        }
    }
    out.RecalculateBounds();
}

// Bakes the whole mesh on each call, so the cost grows with the vertex count.
Bounds SkinnedMeshRenderer::bounds() const {
    Mesh baked;
    BakeMesh(baked);
    if (baked.vertices.empty()) return Renderer::bounds();
    return baked.bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace lf
