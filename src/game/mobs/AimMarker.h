#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class MobParameter;

// A hit zone: a body part or object part that a whip strikes and grips.
// For now it only names the mob it belongs to; damage and contacts arrive
// with the mob subsystem.
class AimMarker : public Component {
public:
    LF_COMPONENT(AimMarker)

    Ref<MobParameter> mobParameter;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
