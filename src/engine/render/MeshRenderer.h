#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace lf {

// Draws one mesh with its materials (one per sub-mesh; this model has one
// sub-mesh, so slot 0 draws it). Content names the mesh directly:
// {"type": "MeshRenderer", "mesh": "proc:capsule", "materials": ["materials/enemy.json"]}.
class MeshRenderer final : public Renderer {
public:
    LF_COMPONENT(MeshRenderer)

    const Asset<Mesh>& mesh() const { return mesh_; }
    void SetMesh(Asset<Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = Asset<Mesh>(std::move(mesh), ""); }

    Bounds bounds() const override;
    void VisitFields(FieldVisitor& v) override;

private:
    Asset<Mesh> mesh_;
};

}  // namespace lf
