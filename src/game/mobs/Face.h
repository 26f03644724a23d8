#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/render/Texture.h"
#include "game/mobs/TypeFace.h"

namespace lf {

class MeshRenderer;

// The enemy's expression: one texture per TypeFace on the face's material.
class Face : public Component {
public:
    LF_COMPONENT(Face)

    std::vector<Asset<Texture>> faces;  // indexed by TypeFace
    Ref<MeshRenderer> faceMr;

    // A face without a texture for the expression keeps the one it shows.
    void SetFace(TypeFace value);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void SetFaceOperation(int value) { SetFace(static_cast<TypeFace>(value)); }
};

}  // namespace lf
