/*
 * Shows an expression by swapping the main texture on the face renderer's material.
 */
#include "game/mobs/Face.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace lf {

void Face::SetFace(TypeFace value) {
    const auto i = static_cast<size_t>(value);
    // A negative value turns into a huge size_t, so the range check stops it.
    if (!faceMr || i >= faces.size() || !faces[i]) return;
    if (auto material = faceMr->material()) material->SetTexture(Material::kMainTex, faces[i]);
}

void Face::VisitFields(FieldVisitor& v) {
    v("faces", faces);
    v("faceMr", faceMr);
}

void Face::VisitOperations(OperationVisitor& v) { v("SetFace", this, &Face::SetFaceOperation); }

}  // namespace lf
