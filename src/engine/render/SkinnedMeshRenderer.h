#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace lf {

// Draws a mesh bent by a chain or tree of bones. Each vertex follows up to
// four bones by weight; a bone moves its vertices by how far it has moved
// from its bind pose: the mesh's own `bindposes` when it carries one per
// bone (a modelled skin), else the pose the bones had when the renderer was
// bound (at its creation hook, or by BindCurrentPose).
//
// With `tubeRadius` above 0 and no mesh, the renderer builds a tube through
// its bones at creation (a whip's lash, a tail): content then needs only
// {"type": "SkinnedMeshRenderer", "bones": ["#root/B0", "#root/B0/B1", ...], "tubeRadius": 0.02}.
class SkinnedMeshRenderer final : public Renderer {
public:
    LF_COMPONENT(SkinnedMeshRenderer)

    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;  // where the bounds are measured from; this object when none
    float tubeRadius = 0;
    int tubeSides = 8;
    float tubeTaper = 1;  // the tube's radius at its last bone, as a share of tubeRadius

    const Asset<Mesh>& mesh() const { return mesh_; }
    void SetMesh(Asset<Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = Asset<Mesh>(std::move(mesh), ""); }

    // The bones' present pose becomes the pose in which the mesh is undeformed.
    void BindCurrentPose();
    const std::vector<Mat4>& bindposes() const { return bindposes_; }
    // Per bone: from the undeformed mesh to where the bone takes it, in this
    // renderer's local space. A missing bone holds its vertices still.
    std::vector<Mat4> SkinMatrices() const;
    // The deformed vertices and normals in this renderer's local space.
    void BakeMesh(Mesh& out) const;
    // The mesh through the bones' present positions (see tubeRadius).
    void BuildTube();

    Bounds bounds() const override;
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

private:
    Asset<Mesh> mesh_;
    std::vector<Mat4> bindposes_;
};

}  // namespace lf
