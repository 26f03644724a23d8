/*
 * Lists the mesh ahead of the base renderer's fields, and gives culling-style bounds by carrying
 * the mesh's own box into world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace lf {

void MeshRenderer::VisitFields(FieldVisitor& v) {
    v("mesh", mesh_);
    Renderer::VisitFields(v);
}

Bounds MeshRenderer::bounds() const {
    // With no mesh there is no box to transform, so the base class answers.
    if (!mesh_) return Renderer::bounds();
    return mesh_->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace lf
