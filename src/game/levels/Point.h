#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lf {

// A stage point: where the player stands (the transform's position) and
// the way it faces (its forward). The leg that ends here is a jump when
// `isJump` is set.
class Point {
public:
    Ref<Transform> pointT;
    bool isJump = false;

    void VisitFields(FieldVisitor& v) {
        v("pointT", pointT);
        v("isJump", isJump);
    }
};

}  // namespace lf
