#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Image;

// One star of the rate prompt: lit or dim.
class RateStar : public Component {
public:
    LF_COMPONENT(RateStar)

    Ref<Image> starIm;
    Vec4 offCol{1, 1, 1, 1};
    Vec4 onCol{1, 1, 1, 1};

    RateStar() { SkipFrameHooks(); }
    void SetActive(bool isActive);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
